#pragma once
// The bitmap mask: the non-transparent pixels of a bitmap placed at an
// integer offset from the owner, its box being the bitmap's bounds. Two pixel
// masks collide where a pixel has a non-zero alpha in both bitmaps. Against
// boxes (rectangle and plain masks) there is no bitmap hit test: those tests
// record the two positions in the scratch point and rectangle and answer
// false; a grid answers false with a warning.
//
// The bitmap is shared with whoever else holds it (the engine's bitmap cache
// when it was named by asset path).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/masks/Hitbox.hpp"
#include "platform/BitmapData.hpp"

namespace engine::masks {

class Pixelmask : public Hitbox {
    EF_CLASS(Pixelmask, "engine.masks.Pixelmask")
public:
    // Throws std::invalid_argument "Invalid Pixelmask source image." for a
    // null bitmap.
    explicit Pixelmask(std::shared_ptr<platform::BitmapData> source, int x = 0, int y = 0);
    // The bitmap of an asset path, through the engine's bitmap cache; throws
    // "Invalid Pixelmask source image." when there is no such asset.
    explicit Pixelmask(const std::string& source, int x = 0, int y = 0);

    // Alpha threshold, 1 by default. Kept and readable by name; the pixel
    // test counts every pixel whose alpha is above 0.
    int threshold = 1;

    const std::shared_ptr<platform::BitmapData>& get_data() const { return _data; }
    // Replaces the bitmap and resizes the box to it (the owner's box
    // follows). A null bitmap throws "Invalid Pixelmask source image." and
    // keeps the old one.
    const std::shared_ptr<platform::BitmapData>& set_data(std::shared_ptr<platform::BitmapData> bitmap);

    // True where both bitmaps have a non-transparent pixel at one place.
    virtual bool collidePixelmask(Pixelmask& other);
    // No bitmap hit test against boxes: false.
    bool collideHitbox(Hitbox& other) override;
    bool collideMask(Mask& other) override;

    const PropertyTable& propertyTable() const override;

private:
    void init(std::shared_ptr<platform::BitmapData> bitmap, int x, int y);

    std::shared_ptr<platform::BitmapData> _data;
};

} // namespace engine::masks
