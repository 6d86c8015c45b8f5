#pragma once
// A popup picture that tells the player to press the interact key, shown near the
// object he stands at. Two looks: the full picture with the keyboard key in it, or the
// picture without the key with a controller glyph centred on `Center`. Hidden (no
// graphics) until the first Draw and after Clear; the glyph stays across Clear and
// Draw until the next updateButton.
//
// By name the two pictures are read only (Draw and Clear switch them by identity);
// writing Button runs updateButton.

#include <memory>
#include <string>

#include "engine/graphics/Image.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "platform/Point.hpp"

namespace game {

class DefaultSign : public CustomEntity {
    EF_CLASS(DefaultSign, "game.play.DefaultSign")
public:
    // At (0, 0), layer 4, no glyph. The two pictures are asset paths.
    DefaultSign(const std::string& iconPath, const std::string& emptyIconPath, platform::Point center);

    std::shared_ptr<engine::graphics::Image> Icon;
    std::shared_ptr<engine::graphics::Image> EmptyIcon;
    // The controller glyph, or null for the keyboard look; set through updateButton.
    std::shared_ptr<engine::Graphic> Button;
    // Where the glyph's centre goes, in pixels relative to the entity.
    platform::Point Center;

    // Takes every picture off.
    virtual void Clear();
    // Rebuilds the look: EmptyIcon then the glyph on top, or Icon alone. Calling it
    // every step keeps one copy of each picture.
    virtual void Draw();
    // Replaces the glyph (null: keyboard look); shown by the next Draw.
    virtual void updateButton(std::shared_ptr<engine::Graphic> glyph);

    const engine::PropertyTable& propertyTable() const override;

protected:
    // Draw's picture part with the glyph centred on `center`.
    void drawIcon(const platform::Point& center);
};

} // namespace game
