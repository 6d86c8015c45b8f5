#include "game/levels/Level1.hpp"

#include "engine/Scene.hpp"
#include "engine/graphics/Image.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/FadeEntity.hpp"
#include "game/levels/LevelHooks.hpp"
#include "platform/Assets.hpp"
#include "platform/Trace.hpp"

namespace game {

namespace {

// The picture of an asset; none, and a trace, when the asset is missing.
std::shared_ptr<engine::graphics::Image> picture(const std::string& path) {
    if (!platform::Assets::exists(path)) {
        EF_TRACE("Missing picture " + path + ", not shown.");
        return nullptr;
    }
    return std::make_shared<engine::graphics::Image>(path);
}

} // namespace

Level1::Level1() : TabledLevel({.win = WinRule::RightEdge}) {}

void Level1::LevelData() {
    LevelTiles = LevelHooks::loadMap(1);
    StartPnt = platform::Point(20, 19);
    EnableEpochflip = false;
    Mirror = true;
    AllowBothTiles = true;
}

void Level1::AddText() {
    if (!Area) return;
    if (auto title = picture("assets/UI/Title.png")) {
        auto card = std::make_shared<CustomEntity>(0, 0, title);
        card->set_layer(Constants::CharacterLayer - 1);
        Area->add(card);
    }
    if (auto movement = picture("assets/UI/movement.png")) {
        auto hint = std::make_shared<FadeEntity>(movement);
        // With the title card: in front of the room, behind the pause overlay.
        hint->set_layer(Constants::CharacterLayer - 1);
        hint->set_x(675);
        hint->set_y(437);
        Area->add(hint);
    }
}

} // namespace game
