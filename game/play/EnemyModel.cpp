#include "game/play/EnemyModel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/PropertyTable.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Spritemap.hpp"
#include "game/foundation/ComputedMember.hpp"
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

void EnemyModel::borrowPlatformMap(const Grid* grid, std::weak_ptr<const void> owner) {
    _platformMap = grid;
    _platformMapOwner = std::move(owner);
    _platformMapOwned = true;
}

void EnemyModel::borrowPlatformMap(const Grid* grid) {
    _platformMap = grid;
    _platformMapOwner.reset();
    _platformMapOwned = false;
}

const EnemyModel::Grid* EnemyModel::platformMap() const {
    if (_platformMapOwned && _platformMapOwner.expired()) return nullptr;
    return _platformMap;
}

bool EnemyModel::BlockedView(const platform::Point& point) const {
    const Grid* map = platformMap();
    if (!map || map->empty()) return false;
    const SquareModel box = GetHitBox();
    const double pc = std::floor(point.x / GridCell);
    const double pr = std::floor(point.y / GridCell);
    const double gc = std::floor((box.xPos + box.width / 2) / GridCell);
    const double gr = std::floor((box.yPos + box.height / 2) / GridCell);
    if (!std::isfinite(pc) || !std::isfinite(pr) || !std::isfinite(gc) || !std::isfinite(gr)) return false;

    // The sight line joins the centres of the guard's cell and the player's cell
    // (in cell units, cell (c, r) spans [c, c + 1) x [r, r + 1)). It is blocked
    // by every solid cell whose inside it crosses, and where it passes exactly
    // through a corner, by the two cells beside that corner when both are solid.
    // The rule depends only on the two cells, so mirrored rooms get mirrored
    // answers; only cells inside the grid can block.
    const Grid& grid = *map;
    const double rows = static_cast<double>(grid.size());
    std::size_t widest = 0;
    for (const auto& row : grid) widest = std::max(widest, row.size());
    const double columns = static_cast<double>(widest);
    const auto solid = [&](double c, double r) {
        if (c < 0 || r < 0 || c >= columns || r >= rows) return false;
        const auto& row = grid[static_cast<std::size_t>(r)];
        return c < static_cast<double>(row.size()) && row[static_cast<std::size_t>(c)] == SolidCell;
    };
    const double x0 = gc + 0.5, y0 = gr + 0.5;
    const double dx = pc - gc, dy = pr - gr;
    // The line's height where it meets x (x within the segment's span); exact
    // when the answer is a whole number, so corners are found exactly.
    const auto heightAt = [&](double x) { return y0 + (2 * (x - x0)) * dy / (2 * dx); };
    // Whether a solid cell of column c lies inside the rows touched by [ya, yb].
    const auto blockedIn = [&](double c, double ya, double yb) {
        const double lo = std::min(ya, yb), hi = std::max(ya, yb);
        const double first = std::max(std::floor(lo), 0.0);
        const double last = std::min(lo == hi ? std::floor(lo) : std::ceil(hi) - 1, rows - 1);
        for (double r = first; r <= last; r += 1)
            if (solid(c, r)) return true;
        return false;
    };

    if (dx == 0) return gc >= 0 && gc < columns && blockedIn(gc, y0, pr + 0.5);
    const double cFirst = std::max(std::min(gc, pc), 0.0);
    const double cLast = std::min(std::max(gc, pc), columns - 1);
    const double xMin = std::min(gc, pc) + 0.5, xMax = std::max(gc, pc) + 0.5;
    for (double c = cFirst; c <= cLast; c += 1) {
        const double left = std::max(c, xMin), right = std::min(c + 1, xMax);
        if (blockedIn(c, heightAt(left), heightAt(right))) return true;
        // Through the corner between columns c and c + 1: the line goes on
        // diagonally, squeezing between the other two cells of the corner.
        if (c + 1 < xMax && dy != 0) {
            const double y = heightAt(c + 1);
            if (y == std::floor(y)) {
                const double above = y - 1;
                const bool down = (dy > 0) == (dx > 0); // rows grow with columns
                if (down ? solid(c, y) && solid(c + 1, above) : solid(c, above) && solid(c + 1, y)) return true;
            }
        }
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

// Writing Present runs updatePresent. The mark is read only (shown as the guard's
// second graphic while it chases), and so is PlatformMap, the level's grid the guard
// borrows (rows of cell codes; null when none was handed in or the level is gone).
const engine::PropertyTable& EnemyModel::propertyTable() const {
    using T = EnemyModel;
    using engine::field;
    static const engine::PropertyTable table(TileModel::propertyTable(), {
        engine::valueField("State", &T::State),
        field("FramesPerState", &T::FramesPerState),
        computedMember<T, bool>(
            "Present", [](const T& m) { return m.Present; }, [](T& m, bool present) { m.updatePresent(present); }),
        field("Stop", &T::Stop),
        engine::valueReadOnlyField("Mark", &T::Mark),
        engine::valueField("EnemyType", &T::EnemyType),
        field("HitWall", &T::HitWall),
        field("Won", &T::Won),
        field("IsFollow", &T::IsFollow),
        engine::valueField("TrackPoint", &T::TrackPoint),
        computedMember<T, engine::FieldValue>("PlatformMap", [](const T& m) -> engine::FieldValue {
            const Grid* map = m.platformMap();
            if (!map) return {};
            return engine::property_detail::toValue(*map);
        }),
    });
    return table;
}

} // namespace game
