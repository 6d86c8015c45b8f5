#pragma once
// One selectable menu line: a white box whose opacity pulses while the line is
// selected, and a left-aligned text of a label, a dotted leader and a value (or the
// label and a button glyph at the right end).

#include "engine/graphics/Image.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "platform/Point.hpp"

#include <memory>
#include <optional>
#include <string>

namespace game {

class HighlightTextEntity : public CustomEntity {
    EF_CLASS(HighlightTextEntity, "game.foundation.HighlightTextEntity")
public:
    // Sizes in pixels; minAlpha is the highlight's resting opacity.
    HighlightTextEntity(double width, double height, double minAlpha, const std::string& textId,
                        const std::string& name, int multipleValue = 1);

    std::string Name;
    std::string Value;
    std::shared_ptr<engine::graphics::Image> Highlight;
    std::string Text;
    std::shared_ptr<engine::graphics::Text> TextContainter;
    // The opacity step of the pulse.
    double Direction = 1.0;
    std::string TextId;
    std::optional<platform::Point> Loc;
    int MulitpleValue = 1;
    // Whether the dotted label-and-value layout is used.
    bool Active = true;
    double MinAlpha = 0;
    std::shared_ptr<engine::graphics::Image> ButtonImage;
    platform::Point GoLeft;
    platform::Point GoRight;
    platform::Point GoUp;
    platform::Point GoDown;

    // Lays the line out: label, dots and value, or label, dots and the glyph flush
    // right; without dots (or inactive) the value alone, centred from then on.
    virtual void UpdateText(const std::string& value, std::shared_ptr<engine::graphics::Image> buttonImage,
                            bool showDots = true);
    virtual void Reset();
    // One step of the pulse between 0 and 0.55 (in steps of 0.02).
    virtual void UpdateHighLight();

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
