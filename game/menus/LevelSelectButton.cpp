/*
 * Turns the generic button into a numbered level button. It adds a fourth "Locked" look, a number
 * label that updateState adds or removes with the lock, and overrides that send a
 * LevelSelectButtonEvent instead of "Click".
 */
#include "game/menus/LevelSelectButton.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/menus/ButtonLook.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "platform/GlowFilter.hpp"

#include <string>

namespace game {

// The base constructor's updateState call resolves to GenericButton::updateState, because the
// derived part is not built yet, so it briefly plays "Normal".
LevelSelectButton::LevelSelectButton(int level)
    : GenericButton(std::make_shared<engine::graphics::Spritemap>(std::string(Sheet), 20, 20), {1, 2, 3}, 20, 20),
      Level(level) {
    // Added after the base, since the base registers only three looks.
    ButtonMap->add(ButtonLook::Locked, {0}, 10);
    engine::graphics::TextOptions options;
    options.size = 11;
    options.font = "assets/Chunkfive.ttf";
    options.color = 0xFFFFFF;
    options.align = "center";
    options.resizable = false;
    options.filters = platform::FilterList{std::make_shared<platform::GlowFilter>(0, 1, 5, 5, 2, 2)};
    NumberText = std::make_shared<engine::graphics::Text>(std::to_string(Level), 0, 0, 20, 18, options);
    NumberText->y = 2.5;
    State = ButtonLook::Locked;
    Locked = true;
    // The override now runs: it plays "Locked", and because the label was never added, it adds
    // nothing.
    updateState();
    set_layer(2);
}

void LevelSelectButton::sendLevel() {
    LevelSelectButtonEvent event(Level);
    dispatchEvent(event);
}

void LevelSelectButton::updateState() {
    if (Locked) {
        ButtonMap->play(ButtonLook::Locked);
        // The hasGraphic checks keep repeated Lock or UnLock calls from removing or adding the
        // label twice.
        if (NumberText && hasGraphic(NumberText)) removeGraphic(NumberText);
        return;
    }
    GenericButton::updateState();
    if (NumberText && !hasGraphic(NumberText)) addGraphic(NumberText);
}

void LevelSelectButton::onUp(platform::Event&) {
    // The lock is tested at release, not at press. A press while locked, then UnLock, then a
    // release still sends the level. Neither override sends "Click".
    if (Down && !Locked) sendLevel();
    Down = false;
    updateState();
}

void LevelSelectButton::OnEnterPressed() {
    if (!Locked) sendLevel();
    Down = false;
    updateState();
}

void LevelSelectButton::Lock() {
    Locked = true;
    updateState();
}

void LevelSelectButton::UnLock() {
    Locked = false;
    updateState();
}

// Writing Level renumbers the label; writing Locked locks or opens the button (Lock,
// UnLock). The label is read only: a graphic of the button exactly while it is open.
const engine::PropertyTable& LevelSelectButton::propertyTable() const {
    using T = LevelSelectButton;
    static const engine::PropertyTable table(GenericButton::propertyTable(), {
        computedMember<T, int>(
            "Level", [](const T& b) { return b.Level; },
            [](T& b, int level) {
                b.Level = level;
                // The label text changes even while locked, when it is not drawn.
                if (b.NumberText) b.NumberText->set_text(std::to_string(level));
            }),
        computedMember<T, bool>(
            "Locked", [](const T& b) { return b.Locked; }, [](T& b, bool locked) { locked ? b.Lock() : b.UnLock(); }),
        engine::valueReadOnlyField("NumberText", &T::NumberText),
    });
    return table;
}

} // namespace game
