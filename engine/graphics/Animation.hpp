#pragma once
// A named frame sequence of a Spritemap: frame numbers in play order, a rate
// in frames per second and whether it loops. Made by Spritemap::add (and by
// the image sequences of the game, which keep it without a parent).
//
// By name: "name", "frames" (a list of Int), "frameRate", "frameCount" and
// "loop" are plain fields; "parent" is write-only (set_parent) and "_parent"
// reads the spritemap, or null. A frame or count written by name that falls
// outside the spritemap's frames shows frame 0; the spritemap never reads
// past its list.

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.hpp"

namespace engine::graphics {

class Spritemap;

class Animation : public Object {
    EF_CLASS(Animation, "engine.graphics.Animation")
public:
    Animation(std::string name, std::vector<int> frames, double frameRate = 0, bool loop = true)
        : name(std::move(name)), frames(std::move(frames)), frameRate(frameRate),
          frameCount(static_cast<int>(this->frames.size())), loop(loop) {}

    // Links the owner (borrowed: the spritemap owns its animations); null unlinks.
    void set_parent(Spritemap* value);
    // The owner, or null when none is linked or it no longer exists.
    Spritemap* get_parent() const;
    // Plays this animation on its spritemap; nothing without one.
    void play(bool reset = false);

    std::string name;
    std::vector<int> frames;
    double frameRate;
    int frameCount;
    bool loop;

    const PropertyTable& propertyTable() const override;

private:
    Spritemap* _parent = nullptr;
    std::weak_ptr<const void> _parentAlive;
};

} // namespace engine::graphics
