/*
 * Runs the player character's per-step state and look: the constructor sets physics defaults,
 * create() then LoadSprite() builds six animations named by state plus era, and update() runs the
 * base motion step before reading the result. Each update applies the held-jump boost, derives
 * State from motion, flips the sprite to the facing, restarts the animation only when State
 * changed, and counts a death down from "Dying" to "Dead". Hit boxes are fixed offsets from the
 * grid position, and the property table routes writes of Present through updatePresent so the
 * drawn era stays in step.
 */
#include "game/play/MainCharacterModel.hpp"

#include "engine/PropertyTable.hpp"
#include "engine/graphics/Spritemap.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/Direction.hpp"
#include "game/play/ActorMotion.hpp"

namespace game {

namespace {

constexpr double MovingThreshold = 0.2; // |vx| above it reads "Moving" (pixels per step)

} // namespace

MainCharacterModel::MainCharacterModel(int size, int mapColumn, int mapRow, int tileSheetColumn_,
                                       int tileSheetRow_, int width_, int height_)
    : TileModel(size, tileSheetColumn_, tileSheetRow_, mapRow, mapColumn, width_, height_) {
    FramesPerState = 0;
    GoThroughUp = 0;
    // Gravity added to vy each step: 0.98 * SpeedAdj, about 0.65 pixels per step per step with
    // SpeedAdj at 2/3.
    gravity_Vy = Constants::SpeedAdj * 0.98;
    friction = 1.0;
    set_layer(5);
    Present = true;
}

std::shared_ptr<MainCharacterModel> MainCharacterModel::create(int size, int mapColumn, int mapRow,
                                                               int tileSheetColumn_, int tileSheetRow_, int width_,
                                                               int height_) {
    auto model = std::make_shared<MainCharacterModel>(size, mapColumn, mapRow, tileSheetColumn_, tileSheetRow_,
                                                      width_, height_);
    model->LoadSprite();
    return model;
}

void MainCharacterModel::LoadSprite() {
    MapImage = std::make_shared<engine::graphics::Spritemap>(std::string("assets/Characters.png"), 50, 50);
    // Names are state plus era; each past animation uses the present cells shifted by
    // PastCellOffset, so "MovingPast" alternates cells 5 and 6.
    MapImage->add(ActorState::animation(ActorState::Idle, ActorState::Present), {0}, 19, true);
    MapImage->add(ActorState::animation(ActorState::Moving, ActorState::Present), {1, 2}, 6, true);
    MapImage->add(ActorState::animation(ActorState::Jumping, ActorState::Present), {3}, 19, true);
    MapImage->add(ActorState::animation(ActorState::Idle, ActorState::Past), {0 + PastCellOffset}, 19, true);
    MapImage->add(ActorState::animation(ActorState::Moving, ActorState::Past), {1 + PastCellOffset, 2 + PastCellOffset},
                  6, true);
    MapImage->add(ActorState::animation(ActorState::Jumping, ActorState::Past), {3 + PastCellOffset}, 19, true);
    set_graphic(MapImage);
    MapImage->play(ActorState::animation(ActorState::Idle, ActorState::Present), true);
}

void MainCharacterModel::update() {
    // Motion is applied first, so the state below is read from this step's velocity and jump flag.
    TileModel::update();
    // Kept so the animation restarts only when the state name actually changes.
    const std::string oldState = State;
    // While IncreaseJump runs down, holding the jump lifts vy by SpeedAdj each update; releasing
    // stops the lift but not the countdown. Eight held steps add at most 8 * 2/3, about 5.3 pixels
    // per step, upward.
    if (IncreaseJump > 0) {
        IncreaseJump -= 1;
        if (UpPressed) set_vy(get_vy() - Constants::SpeedAdj);
    }
    updateState();
    // Set every update, so a turn shows at once even when State is unchanged.
    if (MapImage) MapImage->set_flipped(direction == Direction::Left);
    if (State != oldState) {
        if (MapImage) MapImage->play(animationName(), true);
        // Incremented below, so FramesPerState is 1 after the update in which the state changed.
        FramesPerState = 0;
    }
    // Dead() sets 0 and updateState leaves State alone, so the check sees 0, 1, ... and the 12th
    // update (11 > 10) turns it "Dead". This runs after the animation block, and no "Dead"
    // animation exists, so the running one keeps playing.
    if (State == ActorState::Dying && FramesPerState > DyingFrames) State = ActorState::Dead;
    FramesPerState += 1;
}

void MainCharacterModel::updateState() {
    if (IsDead()) return;
    // An airborne player reads "Jumping" whatever its speed; otherwise vx 0.15 reads Idle and vx
    // -0.3 reads Moving.
    if (jumping != 0) {
        State = ActorState::Jumping;
    } else if (get_vx() > MovingThreshold || get_vx() < -MovingThreshold) {
        State = ActorState::Moving;
    } else {
        State = ActorState::Idle;
    }
}

void MainCharacterModel::Dead() {
    State = ActorState::Dying;
    FramesPerState = 0;
}

bool MainCharacterModel::IsDead() const { return State == ActorState::Dying || State == ActorState::Dead; }

std::string MainCharacterModel::GetTime() const { return Present ? ActorState::Present : ActorState::Past; }

// Restarts the animation even when the era is unchanged.
void MainCharacterModel::updatePresent(bool present) {
    Present = present;
    if (MapImage) MapImage->play(animationName(), true);
}

std::string MainCharacterModel::animationName() const {
    // Before the first update the state is empty: show the idle pose of the
    // era rather than a name the sheet does not hold (cell 0, the present pose).
    return (State.empty() ? std::string(ActorState::Idle) : State) + GetTime();
}

void MainCharacterModel::setMirror(const MainCharacterModel& other) {
    // get_x and get_y already add the camera for an entity that follows it.
    set_setX(Constants::stageWidth - other.get_x() - other.width);
    set_setY(other.get_y());
    Present = !other.Present;
    if (MapImage && other.MapImage) {
        // Same pose in the other era: present cell 1 becomes past cell 5, past cell 6 becomes
        // present cell 2.
        MapImage->set_frame(other.MapImage->get_frame() + (other.Present ? PastCellOffset : -PastCellOffset));
    }
    // Any facing other than Left becomes Left.
    direction = other.direction == Direction::Left ? Direction::Right : Direction::Left;
}

void MainCharacterModel::Delete() {
    // Afterwards the MapImage checks make update and updatePresent skip every sprite call.
    set_graphic(nullptr);
    MapImage = nullptr;
}

void MainCharacterModel::Interlop(double t) { interlopActor(*this, t, State == ActorState::Jumping); }

// Spans x + 12 to x + 37; the side boxes below sit on its right (x + 32 to 37) and left (x + 12 to
// 17) edges, from y + 23 to y + 34.
SquareModel MainCharacterModel::GetHitBox() const { return SquareModel{25, 41, get_xPos() + 12, get_yPos() + 8}; }

std::vector<SquareModel> MainCharacterModel::RightSideHitBox() const {
    return {SquareModel{5, 11, get_xPos() + 32, get_yPos() + 23}};
}

std::vector<SquareModel> MainCharacterModel::LeftSideHitBox() const {
    return {SquareModel{5, 11, get_xPos() + 12, get_yPos() + 23}};
}

std::vector<CircleModel> MainCharacterModel::getCircleHitBox() const {
    // Spans x + 12 to x + 37, the hit box's width.
    return {CircleModel{12.5, get_xPos() + 24.5, get_yPos() + 24.5}};
}

platform::Point MainCharacterModel::getCenter() const {
    const SquareModel box = GetHitBox();
    return platform::Point(box.xPos + box.width / 2, box.yPos + box.width / 2);
}

// Writing Present runs updatePresent (the animation follows the era).
const engine::PropertyTable& MainCharacterModel::propertyTable() const {
    using T = MainCharacterModel;
    using engine::field;
    // Built once on first call; adds this class's fields to TileModel's table.
    static const engine::PropertyTable table(TileModel::propertyTable(), {
        engine::valueField("State", &T::State),
        field("FramesPerState", &T::FramesPerState),
        field("GoThroughUp", &T::GoThroughUp),
        field("InteractPressed", &T::InteractPressed),
        field("UpPressed", &T::UpPressed),
        field("IncreaseJump", &T::IncreaseJump),
        computedMember<T, bool>(
            "Present", [](const T& m) { return m.Present; }, [](T& m, bool present) { m.updatePresent(present); }),
    });
    return table;
}

} // namespace game
