/*
 * Level 8's tables plus its desk and guard logic. SpecialLogic makes each platform at the desk
 * cell a passive interaction and creates the greeting once, and SecurityGuardText does the same
 * for the guard at its cell. Greet and TouchDesk share the player controller's ActionEnabled flag
 * as the swap lock: while it is false the greeting can appear, and the desk's successful swap sets
 * it true.
 */
#include "game/levels/Level8.hpp"

#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "game/foundation/PadAction.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/levels/LevelHooks.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/play/MainCharacterController.hpp"
#include "game/tiles/PlatformTile.hpp"

#include <array>

namespace game {

namespace {

// The key at cell (15, 10) opens the door whose top-left cell is (3, 9).
constexpr std::array<KeyLink, 1> Keys{{
    {15, 10, 3, 9},
}};

constexpr std::array<StoryText, 3> Texts{{
    {"Should have some medicine\n       on my desk upstairs.",
     352, 65, 20, TextEra::Present, true},
    {"Here it is, I'll need to\n       hide this well",
     400, 75, 20, TextEra::Past, false},
    {"Press \\I to epochflip",
     400, 555, 120, TextEra::Past, false},
}};

constexpr int GuardGlow = 0x0000FF;

} // namespace

Level8::Level8() : TabledLevel({.keys = Keys, .texts = Texts}) {}

void Level8::LevelData() {
    LevelTiles = LevelHooks::loadMap(8);
    StartPnt = platform::Point(0, 19);
    EnableEpochflip = false;
    FadeOut = true;
}

void Level8::AddText() {
    TabledLevel::AddText();
    // Index 2 is the third table entry, the swap help text; reordering Texts would put the glyph
    // on another text.
    LevelHooks::setHelpGlyph(*StoryTexts.at(2), "Z", PadAction::ButtonLeft);
}

void Level8::SpecialLogic() {
    for (const auto& desk : LevelHooks::platformsAt(*this, DeskColumn, DeskRow)) {
        // The greeting is made only for the first desk tile found, so several tiles at that cell
        // share one greeting.
        if (!GuardText) {
            GuardText = std::make_shared<TypingText>("Good day, Sir", GuardGlow);
            GuardText->set_x(110);
            GuardText->set_y(450);
        }
        // This is the same reach that LevelHooks::linkLock gives lock spots.
        desk->InteractSize = 12.5;
        InteractiveObjects.push_back(desk);
        desk->InteractPassive = tileCallback(*desk, [this] { TouchDesk(); });
    }
}

void Level8::SecurityGuardText(const std::shared_ptr<EnemyModel>& guard, int column, int row) {
    // Every other enemy is left unchanged, and so is a null guard.
    if (!guard || column != GuardColumn || row != GuardRow) return;
    guard->InteractSize = 60;
    InteractiveObjects.push_back(guard);
    guard->InteractPassive = tileCallback(*guard, [this] { Greet(); });
}

// Without a player controller this is false, so Greet then shows nothing.
bool Level8::swapLocked() const { return PlayerController && !PlayerController->ActionEnabled; }

void Level8::Greet() {
    if (!Area || !GuardText || !Present || !swapLocked()) return;
    // This check keeps repeated contact with the guard, step after step, from adding the same text
    // twice.
    if (!LevelHooks::inPlayScene(*this, *GuardText)) Area->add(GuardText);
}

void Level8::TouchDesk() {
    if (!PlayerController) return;
    if (!PlayerController->ActionEnabled) {
        // Refused where he stands: the desk tries again while he touches it.
        if (!swapEra()) return;
        // Also cancels a greeting queued in this very step.
        if (GuardText && Area) Area->remove(GuardText.get());
    }
    PlayerController->ActionEnabled = true;
}

// The greeting is read only: the guard's interaction shows and hides it.
const engine::PropertyTable& Level8::propertyTable() const {
    static const engine::PropertyTable table(BaseLevel::propertyTable(), {
        engine::valueReadOnlyField("GuardText", &Level8::GuardText),
    });
    return table;
}

} // namespace game
