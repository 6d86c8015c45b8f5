#include "game/levels/Level38.hpp"

#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/PadAction.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/levels/LevelHooks.hpp"
#include "game/play/MainCharacterController.hpp"
#include "game/tiles/PlatformTile.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<StoryText, 3> Texts{{
    {"Maybe I won't get\nanything out of it.",
     615, 455, 20, TextEra::Past, false},
    {"At least it might help\nmy children one day.",
     325, 305, 220, TextEra::Past, false},
    {"I'll put it here for safe keeping.",
     275, 185, 420, TextEra::Past, false},
}};

// The device left at the spot: the cell above it, drawn from this sheet cell.
constexpr int DeviceSheetColumn = 8;
constexpr int DeviceSheetRow = 2;

} // namespace

Level38::Level38() : TabledLevel({.win = WinRule::LeftEdge, .texts = Texts}) {}

void Level38::LevelData() {
    LevelTiles = LevelHooks::loadMap(38);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

bool Level38::checkWin() { return SetHat && TabledLevel::checkWin(); }

void Level38::SpecialLogic() {
    SetHat = false;
    for (const auto& spot : LevelHooks::platformsAt(*this, SpotColumn, SpotRow)) {
        if (!HiddenText) {
            HiddenText = std::make_shared<TypingText>("Press \\I to hide.");
            LevelHooks::setHelpGlyph(*HiddenText, "X", PadAction::ButtonRight);
            HiddenText->set_x(390);
            HiddenText->set_y(260);
        }
        spot->InteractSize = 12.5;
        InteractiveObjects.push_back(spot);
        spot->InteractPassive = tileCallback(*spot, [this] { ShowPrompt(); });
        spot->InteractPassiveFinished = tileCallback(*spot, [this] { HidePrompt(); });
        spot->InteractActive = tileCallback(*spot, [this] { HideDevice(); });
    }
}

void Level38::ToggleTime() {
    TabledLevel::ToggleTime();
    for (const auto& spot : LevelHooks::platformsAt(*this, SpotColumn, SpotRow))
        if (Present ? spot->PresentEnabled : spot->PastEnabled) return;
    HidePrompt();
}

void Level38::ShowPrompt() {
    if (!HiddenText || !Area) return;
    const bool shown = LevelHooks::inPlayScene(*this, *HiddenText);
    if (SetHat) {
        if (shown) Area->remove(HiddenText.get());
    } else if (!shown) {
        Area->add(HiddenText);
    }
}

void Level38::HidePrompt() {
    if (HiddenText && Area && LevelHooks::inPlayScene(*this, *HiddenText)) Area->remove(HiddenText.get());
}

void Level38::HideDevice() {
    // Where the swap that follows would put him inside a solid, nothing happens: he
    // hides the device from a place where it can.
    if (SetHat || !Area || !canSwapEra()) return;
    SetHat = true;

    // The pool grows to hold index PlatNum whatever its size, an empty pool
    // with PlatNum 0 included.
    auto& pool = Constants::PlatformTiles;
    const auto index = static_cast<std::size_t>(std::max(PlatNum, 0));
    if (pool.size() <= index) pool.resize(index + 1);
    if (!pool[index]) pool[index] = std::make_shared<PlatformTile>(PlatformTile::NORMAL);
    std::shared_ptr<PlatformTile> device = pool[index];

    MiscTiles.push_back(device);
    device->set_setX(SpotColumn * MAX_TILE_SIZE);
    device->set_setY((SpotRow - 1) * MAX_TILE_SIZE);
    TileInfo cell;
    cell.Col = DeviceSheetColumn;
    cell.Row = DeviceSheetRow;
    device->setFrame(cell, true);
    device->set_layer(Constants::ForegroundLayer);
    device->PresentEnabled = true;
    device->PastEnabled = true;
    Area->add(device);
    device->UpdatePresent(Present);
    device->InteractSize = 12.5;
    InteractiveObjects.push_back(device);
    ++PlatNum;
    // The prompt this step's touch may have queued would flash for one frame.
    if (HiddenText) Area->remove(HiddenText.get());

    swapEra();
    if (PlayerController) PlayerController->ActionEnabled = false;
}

void Level38::updateHelpButtons() {
    BaseLevel::updateHelpButtons();
    if (!HiddenText || HiddenText->ButtonType != PadAction::ButtonRight) return;
    std::shared_ptr<engine::Graphic> glyph;
    const auto& config = Constants::StickConfig;
    if (config && config->get_UseController())
        if (auto binding = config->findButton(PadAction::ButtonRight))
            glyph = HelperMethods::ConvertToImageButton(*binding, 20);
    // No glyph: the X key.
    HiddenText->updateButton(glyph);
}

// The prompt is read only: the spot's interactions show and hide it.
const engine::PropertyTable& Level38::propertyTable() const {
    static const engine::PropertyTable table(BaseLevel::propertyTable(), {
        engine::valueReadOnlyField("HiddenText", &Level38::HiddenText),
        engine::field("SetHat", &Level38::SetHat),
    });
    return table;
}

} // namespace game
