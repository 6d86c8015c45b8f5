/*
 * Turns keyboard and pad input into the model's acceleration, facing, jump, drop-through, interact
 * and era-swap flags. Key events keep the held-key set and pass a new press to processKeyChange;
 * processUpdate calls it each step with KeyNone to poll held keys and the pad, then applies
 * run-out and the speed clamp. suspend and resume bracket a pause: keys held at suspend stay
 * swallowed until released, and resume takes effect at the next processUpdate.
 */
#include "game/play/MainCharacterController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/foundation/Direction.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/JoyStickInfo.hpp"
#include "game/foundation/PadAction.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "platform/KeyboardEvent.hpp"

namespace game {

namespace {

// What one pad poll found; all false and 0 without a pad.
struct PadState {
    double s = 0; // horizontal acceleration asked by the stick
    bool jumpHeld = false;
    bool jumpNew = false;
    bool dropNew = false;
    bool interactHeld = false;
    bool interactNew = false;
    bool swapNew = false;
};

// The pad whose state counts, or null.
JoyStickInfo* currentPad() {
    // No pad counts without a joystick list and a stick config, or when Player1 indexes outside
    // the list.
    if (!Constants::JoyStick || !Constants::StickConfig) return nullptr;
    const int player = Constants::StickConfig->Player1;
    if (player < 0 || player >= static_cast<int>(Constants::JoyStick->JoySticks.size())) return nullptr;
    return Constants::JoyStick->JoySticks[static_cast<std::size_t>(player)].get();
}

} // namespace

MainCharacterController::MainCharacterController(std::shared_ptr<MainCharacterModel> model)
    : _model(std::move(model)) {}

bool MainCharacterController::isHeld(int key) const { return mKeyDown.isHeld(key); }

void MainCharacterController::processKeyDown(const platform::KeyboardEvent& event) {
    const int k = event.keyCode;
    if (_suspended) {
        // While suspended a press is only recorded as swallowed, so it makes no press until the
        // key is let go.
        _swallowed.press(k);
        return;
    }
    // A key swallowed by a pause: its repeats are not a press.
    if (_swallowed.isHeld(k)) return;
    // processKeyChange gets the key only when press returns true; otherwise only the held state
    // changes.
    if (mKeyDown.press(k)) processKeyChange(k);
}

void MainCharacterController::processKeyUp(const platform::KeyboardEvent& event) {
    mKeyDown.release(event.keyCode);
    _swallowed.release(event.keyCode);
}

void MainCharacterController::suspend() {
    _suspended = true;
    _resumePending = false;
    // Keys held at the pause move to the swallowed set and stop counting as held, so movement
    // stops; a pending resume is cancelled.
    _swallowed.add(mKeyDown);
    mKeyDown.clear();
}

void MainCharacterController::resume() {
    if (!_suspended) return;
    // Resuming waits for the next processUpdate, and the pad is marked held over so input still
    // down from the pause does not act.
    _resumePending = true;
    _padHeldOver = true;
}

void MainCharacterController::holdKeys(const HeldKeys& held) { mKeyDown = held; }

void MainCharacterController::processUpdate() {
    if (!_model) return;
    if (_resumePending) {
        _suspended = false;
        _resumePending = false;
    }
    // A dead character gets no input: both accelerations are zeroed and processKeyChange is
    // skipped.
    if (_model->IsDead()) {
        _model->acceleration_X = 0;
        _model->acceleration_Y = 0;
    } else {
        processKeyChange(KeyNone);
    }
    // With no horizontal push vx shrinks by RunOut each step, then is clamped to plus or minus
    // SPEED_LIMIT whatever set it.
    if (_model->acceleration_X == 0) _model->set_vx(_model->get_vx() * RunOut);
    _model->set_vx(std::clamp(_model->get_vx(), -SPEED_LIMIT, SPEED_LIMIT));
}

void MainCharacterController::processKeyChange(int key) {
    if (!_model) return;
    MainCharacterModel& model = *_model;

    // 1. The pad.
    PadState pad;
    if (JoyStickInfo* info = currentPad()) {
        double x = 0;
        double y = 0;
        if (info->Direction) {
            const double tolerance = Constants::StickConfig->Tolerance;
            // Axis values inside the tolerance are zeroed on the pad's own Direction, so later
            // readers see the dead zone too.
            if (std::abs(info->Direction->x) < tolerance) info->Direction->x = 0;
            if (std::abs(info->Direction->y) < tolerance) info->Direction->y = 0;
            x = info->Direction->x;
            y = info->Direction->y;
        }
        // Held over a pause: nothing counts until the pad is let go.
        if (_padHeldOver && x == 0 && y == 0 && !info->HasButton(PadAction::ButtonDown) && !info->HasButton(PadAction::ButtonRight) &&
            !info->HasButton(PadAction::ButtonLeft))
            _padHeldOver = false;
        if (_padHeldOver) {
            // While held over only UpdateButtons runs, and no PadState field is set.
            info->UpdateButtons();
        } else {
            if (info->Direction) {
                pad.s = x * StickAcceleration;
                if (MovementEnabled) model.acceleration_X = pad.s;
                // Facing follows the stick even while movement is off.
                if (pad.s < 0) model.direction = Direction::Left;
                if (pad.s > 0) model.direction = Direction::Right;
            }
            pad.jumpHeld = y < 0 || info->HasButton(PadAction::ButtonDown);
            // A stick held up counts as a new jump on every poll; jump itself refuses while
            // jumping is above 0.
            pad.jumpNew = y < 0 || info->HasNewButton(PadAction::ButtonDown);
            // A drop needs the stick to leave exactly 0 since the previous poll; StickDownPrev is
            // written even while held over.
            pad.dropNew = y > 0 && StickDownPrev == 0;
            pad.interactHeld = info->HasButton(PadAction::ButtonRight);
            pad.interactNew = info->HasNewButton(PadAction::ButtonRight);
            pad.swapNew = info->HasNewButton(PadAction::ButtonLeft);
            info->UpdateButtons();
        }
        StickDownPrev = y;
    }

    // 2. Which input the player uses.
    if (Constants::StickConfig) {
        switch (key) {
        case KeyLeft: case KeyA: case KeyRight: case KeyD: case KeyDown: case KeyS: case KeyUp: case KeyW:
            Constants::StickConfig->set_UseController(false);
            break;
        default:
            break;
        }
        // Pad activity is checked after the movement keys, so within one call the pad wins.
        if (pad.s != 0 || pad.jumpNew || pad.dropNew || pad.interactNew || pad.swapNew)
            Constants::StickConfig->set_UseController(true);
    }

    // 3. Horizontal from keys, when the stick asks nothing; Left wins over Right.
    if (pad.s == 0) {
        if (MovementEnabled && (isHeld(KeyLeft) || isHeld(KeyA))) {
            model.acceleration_X = -KeyAcceleration;
            model.direction = Direction::Left;
        } else if (MovementEnabled && (isHeld(KeyRight) || isHeld(KeyD))) {
            model.acceleration_X = KeyAcceleration;
            model.direction = Direction::Right;
        } else {
            // Movement off or no direction key held zeroes the push, but only when the stick asks
            // nothing.
            model.acceleration_X = 0;
        }
    }

    // 4.-5. Drop through and jump.
    if (MovementEnabled && (key == KeyDown || key == KeyS || pad.dropNew)) jumpdown();
    // Keys jump or drop only when passed in as a new press, never from the KeyNone poll; with down
    // and up together, jumpdown raises jumping first and the jump is refused.
    if (MovementEnabled && (key == KeyUp || key == KeyW || pad.jumpNew)) jump();
    // 6. Held jump.
    model.UpPressed = MovementEnabled && (isHeld(KeyUp) || isHeld(KeyW) || pad.jumpHeld);
    // 7. Interact.
    if (key == KeyX || pad.interactNew) model.InteractPressed = true;
    // InteractPressed is raised by a new press and lowered only once neither X nor the pad button
    // is held.
    if (!isHeld(KeyX) && !pad.interactHeld) model.InteractPressed = false;
    // 8. Era swap request (the level consumes it).
    if (ActionEnabled && (key == KeyZ || pad.swapNew)) model.EpochflippedHit = true;
}

void MainCharacterController::jump() {
    if (!_model || _model->jumping > 0) return;
    _model->jumping += 1;
    _model->set_vy(JUMP_FORCE);
    _model->IncreaseJump = MainCharacterModel::HeldJumpSteps;
    if (Constants::SoundPlay) Constants::SoundPlay->playSound(SoundPlayer::JUMP);
}

void MainCharacterController::jumpdown() {
    if (!_model || _model->jumping > 0) return;
    _model->jumping += 1;
    _model->GoThroughUp = 1;
}

// Without a model, processUpdate, processKeyChange, jump and jumpdown return at once; key events
// still update the held sets.
void MainCharacterController::Delete() { _model = nullptr; }

// Read only: the model (the view hands this controller that model's events) and the
// held keys (kept by the key events, with the keys swallowed over a pause), a list of
// flags by key code.
const engine::PropertyTable& MainCharacterController::propertyTable() const {
    using T = MainCharacterController;
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueReadOnlyField("_model", &T::_model),
        computedMember<T, std::vector<bool>>("mKeyDown", [](const T& c) { return c.mKeyDown.held(); }),
        engine::field("ActionEnabled", &T::ActionEnabled),
        engine::field("MovementEnabled", &T::MovementEnabled),
        engine::field("StickDownPrev", &T::StickDownPrev),
    });
    return table;
}

} // namespace game
