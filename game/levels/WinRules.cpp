/*
 * These edge and key win tests read only the player's side hit boxes, the level's bounds, its
 * frame count and its key state.
 */
#include "game/levels/WinRules.hpp"

#include "game/foundation/SquareModel.hpp"
#include "game/play/BaseLevel.hpp"
#include "game/play/MainCharacterModel.hpp"

#include <optional>

namespace game {

namespace {

// The last box of a side list (the list holds one); none without a player.
std::optional<SquareModel> lastOf(const std::shared_ptr<MainCharacterModel>& player, bool right) {
    // Returns nothing when there is no player model or the side list is empty, so every edge rule
    // is then false.
    if (!player) return std::nullopt;
    std::vector<SquareModel> boxes = right ? player->RightSideHitBox() : player->LeftSideHitBox();
    if (boxes.empty()) return std::nullopt;
    return boxes.back();
}

} // namespace

bool WinRules::rightEdge(const BaseLevel& level) {
    auto box = lastOf(level.PlayerModel, true);
    // The box reaches the edge when its right side is at or past MaxX.
    return box && box->xPos + box->width >= level.MaxX;
}

bool WinRules::leftEdge(const BaseLevel& level) {
    auto box = lastOf(level.PlayerModel, false);
    return box && box->xPos <= LeftEdgeX;
}

bool WinRules::leftEdgeLow(const BaseLevel& level) {
    auto box = lastOf(level.PlayerModel, false);
    return box && box->xPos <= LeftEdgeX && box->yPos >= LowEdgeY;
}

bool WinRules::endingKey(const BaseLevel& level) {
    // The comparison is strictly greater, so the key first counts on frame 501.
    return level.CurrentFrame > EndingFrames && level.isKeyDown(EndingKeyCode);
}

} // namespace game
