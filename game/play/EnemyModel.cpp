#include "game/play/EnemyModel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Image.hpp"
#include "engine/graphics/Spritemap.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/Direction.hpp"
#include "game/foundation/VectorModel.hpp"
#include "game/play/ActorMotion.hpp"

namespace game {

namespace {

constexpr double MovingThreshold = 0.2; // |vx| above it reads "Moving" (pixels per step)
constexpr double GridCell = 25;         // pixels of a cell of the level's grid

// Sheet cells of one kind: idle, moving and jumping, present then past.
struct KindCells {
    const char* kind;
    std::vector<int> idlePresent, movingPresent, jumpingPresent, idlePast, movingPast, jumpingPast;
};

const std::vector<KindCells>& kindCells() {
    static const std::vector<KindCells> cells = {
        {EnemyModel::PLAIN, {8}, {9, 10}, {11}, {12}, {13, 14}, {15}},
        {EnemyModel::FBI, {16}, {17, 18}, {19}, {20}, {21, 22}, {23}},
        {EnemyModel::ROBOT, {24}, {25}, {25}, {26}, {26}, {26}},
    };
    return cells;
}

} // namespace

EnemyModel::EnemyModel(int size, int mapColumn, int mapRow, int tileSheetColumn_, int tileSheetRow_, int width_,
                       int height_)
    : TileModel(size, tileSheetColumn_, tileSheetRow_, mapRow, mapColumn, width_, height_) {
    FramesPerState = 0;
    set_layer(Constants::CharacterLayer);
    direction = Direction::Right;
    Stop = false;
    Present = true;
    PastEnabled = true;
    PresentEnabled = true;
    EnemyType.clear();
    TrackPoint = platform::Point(0, 0);
}

std::shared_ptr<EnemyModel> EnemyModel::create(int size, int mapColumn, int mapRow, int tileSheetColumn_,
                                               int tileSheetRow_, int width_, int height_) {
    auto guard =
        std::make_shared<EnemyModel>(size, mapColumn, mapRow, tileSheetColumn_, tileSheetRow_, width_, height_);
    guard->LoadSprite();
    return guard;
}

void EnemyModel::LoadSprite() {
    MapImage = std::make_shared<engine::graphics::Spritemap>(std::string("assets/Characters.png"), 50, 50);
    for (const KindCells& k : kindCells()) {
        const std::string kind = k.kind;
        MapImage->add(kind + ActorState::animation(ActorState::Idle, ActorState::Present), k.idlePresent, 19, true);
        MapImage->add(kind + ActorState::animation(ActorState::Moving, ActorState::Present), k.movingPresent, 6, true);
        MapImage->add(kind + ActorState::animation(ActorState::Jumping, ActorState::Present), k.jumpingPresent, 19,
                      true);
        MapImage->add(kind + ActorState::animation(ActorState::Idle, ActorState::Past), k.idlePast, 19, true);
        MapImage->add(kind + ActorState::animation(ActorState::Moving, ActorState::Past), k.movingPast, 6, true);
        MapImage->add(kind + ActorState::animation(ActorState::Jumping, ActorState::Past), k.jumpingPast, 19, true);
    }
    set_graphic(MapImage);
    MapImage->play(ActorState::animation(ActorState::Idle, ActorState::Present), true);
    Mark = std::make_shared<engine::graphics::Image>(std::string("assets/UI/Mark.png"));
    Mark->set_visible(false);
    addGraphic(Mark);
}

std::string EnemyModel::animationName() const {
    // Before the first update the state is empty: show the idle pose, not a
    // name the sheet does not hold (which would show cell 0, the player).
    return EnemyType + (State.empty() ? std::string(ActorState::Idle) : State) + GetTime();
}

void EnemyModel::showMark(bool shown) {
    if (Mark) Mark->set_visible(shown);
}

void EnemyModel::update() {
    SetTracking();
    TileModel::update();
    const std::string oldState = State;
    updateState();
    if (Mark) {
        Mark->x = 12;
        Mark->y = -25;
    }
    if (MapImage) MapImage->set_flipped(direction == Direction::Left);
    if (State != oldState) FramesPerState = 0;
    if (FramesPerState == 1 && MapImage) MapImage->play(animationName(), true);
    FramesPerState += 1;
}

void EnemyModel::updateState() {
    if (IsDead()) return;
    if (jumping != 0) {
        State = ActorState::Jumping;
    } else if (HitWall) {
        State = ActorState::Idle;
    } else if (get_vx() > MovingThreshold || get_vx() < -MovingThreshold) {
        State = ActorState::Moving;
    } else {
        State = ActorState::Idle;
    }
}

void EnemyModel::Dead() {
    State = ActorState::Dying;
    FramesPerState = 0;
}

bool EnemyModel::IsDead() const { return State == ActorState::Dying || State == ActorState::Dead; }

bool EnemyModel::Follow() const {
    if (Won) return false;
    if (EnemyType.empty()) return !Present;
    if (EnemyType == FBI) return true;
    if (EnemyType == ROBOT) return Present;
    return false;
}

void EnemyModel::SetTracking() {
    const SquareModel box = GetHitBox();
    const double cx = box.xPos + box.width / 2;
    const double cy = box.yPos + box.height / 2;
    const double length = VectorModel(cx, cy, TrackPoint.x, TrackPoint.y).get_m();
    if (HitWall) return;

    const bool robot = EnemyType == ROBOT;
    const double speed = (robot ? 4 : 2) * Constants::SpeedAdj;
    const double band = robot ? RobotBand : Band;
    const bool follow = Follow();

    if (!follow) {
        IsFollow = false;
        set_vx(get_vx() * Damping);
    }
    const bool sees = !Stop && length >= MinSight && (robot || length <= MaxSight) &&
                      std::abs(TrackPoint.y - cy) < band && !BlockedView(TrackPoint);
    if (sees) {
        // A guard that may not follow still turns to face the point.
        direction = TrackPoint.x > cx ? Direction::Right : Direction::Left;
        if (!follow) {
            showMark(false);
            return;
        }
        showMark(true);
        if (!IsFollow) {
            const double dx = TrackPoint.x - cx;
            set_vx((dx < 0 ? -1 : 1) * std::min(std::abs(dx), speed));
        }
        if (robot) IsFollow = true;
    } else if (!IsFollow) {
        set_vx(get_vx() * Damping);
        showMark(false);
    }
}

bool EnemyModel::BlockedView(const platform::Point& point) const {
    if (!PlatformMap || PlatformMap->empty()) return false;
    const SquareModel box = GetHitBox();
    const double pc = std::floor(point.x / GridCell);
    const double pr = std::floor(point.y / GridCell);
    const double gc = std::floor((box.xPos + box.width / 2) / GridCell);
    const double gr = std::floor((box.yPos + box.height / 2) / GridCell);
    if (!std::isfinite(pc) || !std::isfinite(pr) || !std::isfinite(gc) || !std::isfinite(gr)) return false;
    // In one column the line is vertical: it has no slope, and nothing blocks.
    if (pc == gc) return false;

    const double c0 = std::min(pc, gc);
    const double c1 = std::max(pc, gc);
    const double r0 = std::min(pr, gr);
    const double r1 = std::max(pr, gr);
    // The line through the grid points (c0, r0) and (c1, r1): the diagonal of
    // the box the two cells span, from its top left to its bottom right.
    const double slope = (r1 - r0) / (c1 - c0);
    const double intercept = r0 - slope * c0;

    // Each column meets the line in one row (truncated towards zero); only
    // columns and rows inside the grid can block.
    const Grid& grid = *PlatformMap;
    const double rows = static_cast<double>(grid.size());
    const double first = std::max(c0, 0.0);
    std::size_t widest = 0;
    for (const auto& row : grid) widest = std::max(widest, row.size());
    const double last = std::min(c1, static_cast<double>(widest) - 1);
    for (double c = first; c <= last; c += 1) {
        const double r = std::trunc(c * slope + intercept);
        if (r < r0 || r > r1 || r < 0 || r >= rows) continue;
        const auto& row = grid[static_cast<std::size_t>(r)];
        if (c >= static_cast<double>(row.size())) continue;
        if (row[static_cast<std::size_t>(c)] == SolidCell) return true;
    }
    return false;
}

std::string EnemyModel::GetTime() const { return Present ? ActorState::Present : ActorState::Past; }

void EnemyModel::updatePresent(bool present) {
    Present = present;
    if (MapImage) MapImage->play(animationName(), true);
}

void EnemyModel::Delete() {
    MapImage = nullptr;
    set_graphic(nullptr);
}

void EnemyModel::Interlop(double t) { interlopActor(*this, t, State == ActorState::Jumping); }

SquareModel EnemyModel::GetHitBox() const { return SquareModel{17, 35, get_xPos() + 14, get_yPos() + 15}; }

void EnemyModel::Reset() {
    TileModel::Reset();
    direction = Direction::Right;
    Stop = false;
    Present = true;
    IsFollow = false;
    EnemyType.clear();
    TrackPoint = platform::Point(0, 0);
    Won = false;
    showMark(false);
}

} // namespace game
