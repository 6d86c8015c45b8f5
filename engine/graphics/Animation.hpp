#pragma once
// A named frame sequence of a Spritemap: frame numbers in play order, a rate
// in frames per second and whether it loops. Made by Spritemap::add.

#include <string>
#include <vector>

namespace engine::graphics {

class Spritemap;

class Animation {
public:
    Animation(std::string name, std::vector<int> frames, double frameRate = 0, bool loop = true)
        : name(std::move(name)), frames(std::move(frames)), frameRate(frameRate),
          frameCount(static_cast<int>(this->frames.size())), loop(loop) {}

    void set_parent(Spritemap* value) { _parent = value; }
    // Plays this animation on its spritemap.
    void play(bool reset = false);

    std::string name;
    std::vector<int> frames;
    double frameRate;
    int frameCount;
    bool loop;

private:
    // The spritemap owns its animations; this link never outlives it.
    Spritemap* _parent = nullptr;
};

} // namespace engine::graphics
