// The per-step state machine, the era swap and the tile collision of the player and
// the guards.

#include "game/play/BaseLevel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Image.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/PauseMenu.hpp"
#include "game/play/CellRange.hpp"
#include "game/play/EnemyContainer.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/play/HackTime.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/play/MainCharacterController.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "platform/Stage.hpp"

namespace game {

namespace {

// This is the single place that maps an era flag to a tile's enable flag.
bool enabledIn(const TileModel& t, bool present) { return present ? t.PresentEnabled : t.PastEnabled; }

// The cells under an object (see CellRange) in the level's grid.
template <class Cells> CellRange cellsUnder(double x, double y, double width, double height, const Cells& grid) {
    // The column count comes from the first row. An empty grid gives 0 rows and 0 columns.
    const int rows = static_cast<int>(grid.size());
    const int columns = rows > 0 ? static_cast<int>(grid[0].size()) : 0;
    return CellRange::under(x, y, width, height, columns, rows);
}

template <class Cells> CellRange cellsUnder(const TileModel& o, const Cells& grid) {
    return cellsUnder(o.get_xPos(), o.get_yPos(), o.width, o.height, grid);
}

// Calls f(tile) for every tile of the cells in `r`, column by column, skipping tiles
// not enabled in the era.
template <class F>
void forEachTile(const std::vector<std::vector<std::vector<std::shared_ptr<PlatformTile>>>>& grid, const CellRange& r,
                 bool present, F&& f) {
    // The walk goes column by column. Rows come from the range unchecked, while columns are
    // checked per row because rows may differ in length.
    for (int c = r.firstColumn; c <= r.lastColumn; ++c)
        for (int row = r.firstRow; row <= r.lastRow; ++row) {
            const auto& line = grid[static_cast<std::size_t>(row)];
            if (static_cast<std::size_t>(c) >= line.size()) continue;
            for (const auto& tile : line[static_cast<std::size_t>(c)])
                if (tile && enabledIn(*tile, present)) f(*tile);
        }
}

} // namespace

bool BaseLevel::overlaps(const SquareModel& a, const SquareModel& b) const {
    // Two boxes overlap when the collision controller returns any contact at all.
    return !CollisionController.squareModelCollision(a, b).empty();
}

void BaseLevel::update(bool) {
    // Done1 is handled before the Loaded check because FinializeUnload has already cleared Loaded.
    if (State == LevelState::Done1) {
        Area->updateLists();
        std::vector<engine::Entity*> all;
        Area->getAll(all);
        // Everything in Area is removed on each step. The state advances only on a step where
        // nothing was left after updateLists flushed the pending changes.
        for (engine::Entity* e : all) Area->remove(e);
        if (!all.empty()) {
            Area->updateLists();
            return;
        }
        // State moves to Done2 before the dispatch, and EndEvent is moved out, so a reload from
        // the handler sets fresh values that are not overwritten.
        State = LevelState::Done2;
        if (EndEvent) {
            // The main game class may load this level again from its handler.
            const std::shared_ptr<platform::Event> event = std::move(EndEvent);
            dispatchEvent(*event);
        }
        return;
    }
    // Done2 and an unloaded level stop here. Done comes after this check, so it needs Loaded to
    // still be true.
    if (!Loaded) return;
    if (State == LevelState::Done) {
        FinializeUnload();
        State = LevelState::Done1;
        return;
    }
    if (isPaused) {
        // While paused, each step serves only the open menu, and Area is kept inactive.
        if (Constants::JoystickMenu && Constants::JoystickMenu->IsOpen()) Constants::JoystickMenu->updateMenu();
        else if (Constants::Pause) Constants::Pause->processKeyChange(-1);
        Area->active = false;
        return;
    }
    Area->active = true;
    CurrentFrame += 1;

    if (State == LevelState::Winning) {
        if (auto* image = dynamic_cast<engine::graphics::Image*>(PlayerModel->get_graphic().get())) {
            // The fade lowers alpha by 0.02 per step, so it takes 50 steps from 1 to 0. It applies
            // only when the player's graphic is an Image.
            image->set_alpha(image->get_alpha() - 0.02);
            if (image->get_alpha() <= 0) {
                if (Constants::Pause) Constants::Pause->UnLoad(*Area);
                if (engine::Core::stage) engine::Core::stage->focus = engine::Core::stage;
                endAttempt(LevelEvents::NEXT_LEVEL);
                return;
            }
        }
    }
    // The first win with FadeOut freezes the player and the guards. Without FadeOut, or on a later
    // step while checkWin is still true, the attempt ends.
    if (checkWin()) {
        if (State != LevelState::Winning && FadeOut) {
            for (const auto& enemy : Enemies)
                if (enemy->Model) enemy->Model->Won = true;
            State = LevelState::Winning;
            PlayerModel->set_vx(0);
            PlayerModel->set_vy(0);
            PlayerModel->acceleration_X = 0;
            PlayerController->ActionEnabled = false;
            PlayerController->MovementEnabled = false;
        } else {
            endAttempt(LevelEvents::NEXT_LEVEL);
            return;
        }
    }
    // The help glyphs are rebuilt once per controller change, and the flag is cleared first.
    if (Constants::StickConfig && Constants::StickConfig->ControllerChanged) {
        Constants::StickConfig->ControllerChanged = false;
        updateHelpButtons();
    }
    // Death ends the attempt with a restart. checkLoss only starts the dying state here.
    if (PlayerModel->State == ActorState::Dead) {
        endAttempt(LevelEvents::LEVEL_RESTART);
        return;
    }
    // The Dying check keeps Dead() from starting again on every step while the death runs.
    if (checkLoss() && PlayerModel->State != ActorState::Dying) {
        PlayerController->MovementEnabled = false;
        PlayerController->ActionEnabled = false;
        PlayerModel->Dead();
    }
    if (PlayerModel->EpochflippedHit) {
        PlayerModel->EpochflippedHit = false;
        swapEra();
    }
    // Each step sets a jumping value of 0 to 1 before collisions, so 0 afterwards means a floor or
    // the bottom bound was met on this step.
    if (PlayerModel->jumping == 0) PlayerModel->jumping = 1;

    // The bitwise | makes both collision passes run even when the first one already reports true.
    const bool insideOneWay = collidePlayerWithGrid() | collideMovingPlatforms();
    // GoThroughUp counts down only after the player has left every one-way platform he is dropping
    // through.
    if (!insideOneWay && PlayerModel->GoThroughUp > 0) PlayerModel->GoThroughUp -= 1;
    setBoundaries(*PlayerModel);
    // The box after collisions and clamping is kept for canSwapEra on a later step.
    _settledHitBox = PlayerModel->GetHitBox();
    const auto bottom = PlayerModel->BottomSideHitBox();
    // LastHitBox holds the first bottom strip, so GetHitSideUp can span the path from one step to
    // the next.
    if (!bottom.empty()) PlayerModel->LastHitBox = bottom.front();

    // Callbacks may change the list (level code adds to it): walk a copy.
    const auto interactive = InteractiveObjects;
    // Each interactive object is checked against the player's settled position from this step.
    for (const auto& object : interactive) checkInteract(*object);

    // The mirror copies the player after his collisions and clamping, so it follows his final
    // position.
    if (MirrorModel) MirrorModel->setMirror(*PlayerModel);
    checkCameras();
    collideGuards();
}

void BaseLevel::endAttempt(const char* event) {
    UnLoad();
    State = LevelState::Done;
    EndEvent = std::make_shared<platform::Event>(event);
}

// The one-way rule of the player against one box; true when he is still inside a
// one-way platform while dropping through it. `side` receives the side found.
bool BaseLevel::oneWayContact(const SquareModel& box, std::string& side) {
    side.clear();
    // While dropping through, the current strip alone is tested and the player is not moved, so he
    // can pass down.
    if (PlayerModel->GoThroughUp > 0) {
        side = GetHitSideUp(*PlayerModel, box, false);
        return !side.empty();
    }
    // Otherwise the test spans from the last strip to the current one, and a top contact snaps him
    // onto the box.
    side = GetHitSideUp(*PlayerModel, box, true);
    if (!side.empty()) SetObjectNextToBox(*PlayerModel, side, box);
    return false;
}

bool BaseLevel::swapEra() {
    if (!canSwapEra()) return false;
    ToggleTime();
    return true;
}

bool BaseLevel::canSwapEra() {
    if (!PlayerModel) return false;
    // The box settled by the last update is used when there is one, and the live box otherwise.
    SquareModel box = _settledHitBox.value_or(PlayerModel->GetHitBox());
    constexpr double Slack = 0.01; // touching is not overlapping
    // Each side is shrunk by 0.01. For example, a box 32 wide at x 64 becomes 31.98 wide at 64.01,
    // so edges that only touch do not block the swap.
    box.xPos += Slack;
    box.yPos += Slack;
    box.width -= 2 * Slack;
    box.height -= 2 * Slack;
    // The test is made against the era the player would swap into.
    const bool era = !Present;
    bool trapped = false;
    forEachTile(PlatformMapTiles, cellsUnder(box.xPos, box.yPos, box.width, box.height, PlatformMapTiles), era,
                [&](PlatformTile& tile) {
                    // One-way tiles never block a swap, because the player can stand inside one
                    // and drop through it.
                    if (tile.PlatformType != PlatformTile::UP_ONLY && overlaps(box, tile.GetHitBox())) trapped = true;
                });
    for (const auto& platform : MovingPlatforms)
        if (enabledIn(*platform, era) && platform->PlatformType != PlatformTile::UP_ONLY && overlaps(box, platform->GetHitBox()))
            trapped = true;
    return !trapped;
}

bool BaseLevel::collidePlayerWithGrid() {
    bool inside = false;
    std::string side;
    forEachTile(PlatformMapTiles, cellsUnder(*PlayerModel, PlatformMapTiles), Present, [&](PlatformTile& tile) {
        const SquareModel box = tile.GetHitBox();
        // One-way tiles go through the drop-through rule, and solid tiles are pushed out only when
        // they overlap.
        if (tile.PlatformType == PlatformTile::UP_ONLY) inside |= oneWayContact(box, side);
        else if (overlaps(PlayerModel->GetHitBox(), box)) GetHitSide(*PlayerModel, box);
    });
    return inside;
}

bool BaseLevel::collideMovingPlatforms() {
    bool inside = false;
    std::string side;
    for (const auto& platform : MovingPlatforms) {
        if (!enabledIn(*platform, Present)) continue;
        // A platform the player stood on during the last step carries him by its velocity.
        // Attached is then cleared and set again only by a new top contact.
        if (platform->Attached) {
            PlayerModel->set_setX(PlayerModel->get_xPos() + platform->get_vx());
            PlayerModel->set_setY(PlayerModel->get_yPos() + platform->get_vy());
            platform->Attached = false;
        }
        const SquareModel box = platform->GetHitBox();
        if (platform->PlatformType == PlatformTile::UP_ONLY) {
            inside |= oneWayContact(box, side);
            if (side == "top") platform->Attached = true;
        } else if (overlaps(PlayerModel->GetHitBox(), box)) {
            GetHitSide(*PlayerModel, box);
        }
    }
    return inside;
}

void BaseLevel::checkCameras() {
    const SquareModel player = PlayerModel->GetHitBox();
    const auto circles = PlayerModel->getCircleHitBox();
    for (const auto& camera : Cameras) {
        LineOfViewModel* cone = camera->LOV.get();
        if (!cone) continue;
        // A disabled cone, with the value 0 or more, is only redrawn and cannot catch the player.
        if (cone->get_LOVDisabled() >= 0) {
            cone->UpdateGraphic();
            continue;
        }
        if (cone->Recalc) {
            cone->Recalc = false;
            cone->UpdateGraphic();
        }
        // Cones detect only in the present era, and only when the player has a circle hit box.
        if (!Present || circles.empty()) continue;
        const SquareModel c = cone->GetHitBox();
        // This inclusive box test is a cheap filter before the circle-against-cone test.
        const bool boxes = c.xPos + c.width >= player.xPos && player.xPos + player.width >= c.xPos &&
                           c.yPos + c.height >= player.yPos && player.yPos + player.height >= c.yPos;
        if (boxes && CollisionController.CollisionCircleLineOfView(circles.front(), *cone)) {
            // A caught player turns the cone red and loses the attempt.
            cone->UpdateGraphic(0xFF0000);
            State = LevelState::Lose;
        }
    }
}

void BaseLevel::collideGuards() {
    for (const auto& enemy : Enemies) {
        EnemyModel* g = enemy->Model.get();
        if (!g) continue;
        // Guards standing still skip the tile collision; HitWall is reset only for guards that
        // move.
        if (g->get_vx() != 0 || g->get_vy() != 0) {
            g->HitWall = false;
            forEachTile(PlatformMapTiles, cellsUnder(*g, PlatformMapTiles), Present, [&](PlatformTile& tile) {
                const SquareModel box = tile.GetHitBox();
                // One-way tiles only support guards from above and never count as walls.
                if (tile.PlatformType == PlatformTile::UP_ONLY) {
                    const std::string side = GetHitSideUp(*g, box, true);
                    if (!side.empty()) SetObjectNextToBox(*g, side, box);
                    return;
                }
                const std::string side = GetHitSide(*g, box);
                // A side hit stops the guard, and a robot also stops following. After its state
                // update the guard is resolved against the box once more.
                if (side == "left" || side == "right") {
                    g->HitWall = true;
                    g->set_vx(0);
                    if (g->EnemyType == EnemyModel::ROBOT) g->IsFollow = false;
                    g->updateState();
                    g->updatePresent(Present);
                }
                if (!side.empty()) GetHitSide(*g, box);
            });
        }
        // Only a guard that is following can catch the player on contact.
        if (g->Follow() && overlaps(PlayerModel->GetHitBox(), g->GetHitBox())) {
            g->set_vx(0);
            g->set_vy(0);
            g->Stop = true;
            State = LevelState::Lose;
        }
    }
}

bool BaseLevel::setBoundaries(TileModel& object) {
    const SquareModel box = object.GetHitBox();
    // dx and dy are the offset of the hit box from the position. Clamping moves the position so
    // that the box edge meets the bound. For example, MaxX 640, width 20 and dx 4 give setX 616,
    // which puts the box at 620..640.
    const double dx = box.xPos - object.get_xPos();
    const double dy = box.yPos - object.get_yPos();
    bool clamped = false;
    // Each axis is clamped on one side at most. The bottom bound acts as a floor, so jumping is
    // reset there.
    if (box.xPos + box.width > MaxX) {
        object.set_setX(MaxX - box.width - dx);
        object.set_vx(0);
        clamped = true;
    } else if (box.xPos < MinX) {
        object.set_setX(MinX - dx);
        object.set_vx(0);
        clamped = true;
    }
    if (box.yPos < MinY) {
        object.set_setY(MinY - dy);
        object.set_vy(0);
        clamped = true;
    } else if (box.yPos + box.height > MaxY) {
        object.set_setY(MaxY - box.height - dy);
        object.set_vy(0);
        object.jumping = 0;
        clamped = true;
    }
    return clamped;
}

std::string BaseLevel::GetHitSide(TileModel& object, const SquareModel& box) {
    std::string side;
    // LastHitBox is set to each bottom strip tried, so it ends on the strip that hit or on the
    // last one.
    for (const SquareModel& b : object.BottomSideHitBox()) {
        object.LastHitBox = b;
        if (overlaps(b, box)) {
            side = "top";
            SetObjectNextToBox(object, side, box);
            break;
        }
    }
    struct Probe {
        std::vector<SquareModel> (TileModel::*strips)() const;
        const char* side;
    };
    // The probes run in order and a later hit overwrites side, so the returned side is the last
    // one found. The break leaves only the inner loop.
    static constexpr Probe probes[] = {{&TileModel::LeftSideHitBox, "right"},
                                       {&TileModel::RightSideHitBox, "left"},
                                       {&TileModel::TopSideHitBox, "bottom"}};
    for (const Probe& probe : probes)
        for (const SquareModel& b : (object.*probe.strips)())
            if (overlaps(b, box)) {
                side = probe.side;
                SetObjectNextToBox(object, side, box);
                break;
            }
    return side;
}

std::string BaseLevel::GetHitSideUp(TileModel& object, const SquareModel& box, bool useLast) {
    for (const SquareModel& b : object.BottomSideHitBox()) {
        // With useLast the test spans both strips. For example, a last strip at 100..104 and a
        // current one at 120..124 test 100..124, so a fast fall cannot skip a thin top.
        double top = b.yPos, bottom = b.yPos + b.height;
        if (useLast && object.LastHitBox) {
            const SquareModel& last = *object.LastHitBox;
            top = std::min(b.yPos, last.yPos);
            bottom = std::max(b.yPos + b.height, last.yPos + last.height);
        }
        if (overlaps(SquareModel{b.width, bottom - top, b.xPos, top}, box)) return "top";
    }
    return "";
}

void BaseLevel::SetObjectNextToBox(TileModel& object, const std::string& side, const SquareModel& box) {
    const SquareModel own = object.GetHitBox();
    if (side == "left") {
        // The object's width is truncated when it is placed to the left of the box, so fractional
        // widths do not leave a gap.
        object.set_setX(box.xPos - std::trunc(own.width) - object.XOffset());
        object.set_vx(0);
    } else if (side == "right") {
        object.set_setX(box.xPos + box.width - object.XOffset());
        object.set_vx(0);
    } else if (side == "top") {
        // A top snap happens only while the object falls or rests, so rising through a one-way
        // platform is not stopped.
        if (object.get_vy() >= 0) {
            object.set_setY(box.yPos - std::trunc(own.height) - object.YOffset());
            object.set_vy(0);
            object.jumping = 0;
        }
    } else if (side == "bottom") {
        object.set_setY(box.yPos + box.height - object.YOffset());
        object.set_vy(0);
    }
}

void BaseLevel::ToggleTime() {
    Present = !Present;
    if (Constants::SoundPlay) {
        // The HAZE sound plays in the past and stops in the present.
        if (Present) Constants::SoundPlay->stopSound(SoundPlayer::HAZE);
        else Constants::SoundPlay->playSound(SoundPlayer::HAZE);
    }
    if (Hack) Hack->Present = Present;
    // Texts are added to Area or removed from it to match the era they are enabled in, and each is
    // checked against InArea so that none is added twice.
    for (const auto& text : AddedText) {
        const bool enabled = Present ? text->PresentEnabled : text->PastEnabled;
        if (enabled && !text->InArea) Area->add(text);
        else if (!enabled && text->InArea) Area->remove(text.get());
    }
    if (PlayerModel) PlayerModel->updatePresent(Present);
    for (const auto& platform : MovingPlatforms) platform->UpdatePresent(Present);
    for (const auto& camera : Cameras) camera->UpdatePresent(Present);
    for (const auto& enemy : Enemies)
        if (enemy->Model) enemy->Model->updatePresent(Present);
    for (const auto& background : {Background1, Background2, StaticPlatforms})
        if (background) background->updatePresent(Present);
    for (const auto& tile : BackgroundTiles) tile->UpdatePresent(Present);
    for (const auto& tile : PlatformTiles) {
        tile->UpdatePresent(Present);
        // The door slots of each tile are updated with it; empty slots are skipped.
        for (const auto& door : {tile->Door1, tile->Door2, tile->Door3})
            if (door) door->UpdatePresent(Present);
    }
    for (const auto& tile : MiscTiles) tile->UpdatePresent(Present);
    for (const auto& door : Doors) door->UpdatePresent(Present);
}

} // namespace game
