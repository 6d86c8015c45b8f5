/*
 * Translates raw pad events into named actions and movement. Each handler first registers the pad
 * with addJoyStick and reads the bindings from Constants::StickConfig. It then dispatches
 * CustomJoyStickEvents on the controller and afterwards updates the pad's held actions or
 * Direction. Listeners run during dispatch and may change the bindings or pad records, so bindings
 * are copied before the loop and pad records are looked up again after each dispatch. Stage
 * listeners reach the controller only through a weak pointer, so after destruction they do
 * nothing.
 */
#include "game/foundation/JoyStickController.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomJoyStickEvent.hpp"
#include "game/foundation/Direction.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/PadAction.hpp"

#include <cmath>

namespace game {

namespace {

// The value of an axis in the event, 0 for an axis the pad does not report.
double axisValue(const std::vector<double>& axes, int index) {
    // Covers a binding with no axis (-1) and axes beyond those this event reports.
    if (index < 0 || static_cast<std::size_t>(index) >= axes.size()) return 0;
    return axes[static_cast<std::size_t>(index)];
}

// The bindings as they stand when an event arrives (listeners may change the list).
std::vector<std::shared_ptr<JoyStickButtonInfo>> currentBindings() {
    std::vector<std::shared_ptr<JoyStickButtonInfo>> bindings;
    // Empty when there is no configuration or list, so the handlers then send no actions.
    if (Constants::StickConfig && Constants::StickConfig->Buttons)
        bindings.assign(Constants::StickConfig->Buttons->begin(), Constants::StickConfig->Buttons->end());
    return bindings;
}

} // namespace

// _self is the only strong owner of this pointer; listeners keep weak copies that expire with the
// controller.
JoyStickController::JoyStickController() : _self(std::make_shared<JoyStickController*>(this)) {}

// The stage may already be gone at exit: its listeners find the controller gone too.
JoyStickController::~JoyStickController() = default;

JoyStickInfo* JoyStickController::pad(int device) const {
    if (device < 0 || static_cast<std::size_t>(device) >= JoySticks.size()) return nullptr;
    return JoySticks[static_cast<std::size_t>(device)].get();
}

bool JoyStickController::addJoyStick(int device) {
    if (device < 0 || device >= MaxDevices) return false;
    // Grows to device + 1 entries; for example, device 3 on an empty list gives four entries with
    // 0..2 null.
    if (static_cast<std::size_t>(device) >= JoySticks.size()) JoySticks.resize(static_cast<std::size_t>(device) + 1);
    if (!JoySticks[static_cast<std::size_t>(device)])
        JoySticks[static_cast<std::size_t>(device)] = std::make_shared<JoyStickInfo>();
    // Runs on every accepted event, so the last pad heard from becomes Player1.
    if (Constants::StickConfig) Constants::StickConfig->Player1 = device;
    return true;
}

void JoyStickController::Load(platform::EventDispatcher* onStage) {
    stage = onStage;
    // Drops the listeners recorded so far before adding the five, so repeated loads do not stack
    // handlers.
    removeEvents();
    if (!stage) return;
    std::weak_ptr<JoyStickController*> self = _self;
    auto listen = [&](const char* type, void (JoyStickController::*handler)(platform::JoystickEvent&)) {
        _listeners.push_back(stage->addEventListener<platform::JoystickEvent>(
            type, [self, handler](platform::JoystickEvent& e) {
                // lock fails once _self has been destroyed with the controller, and the event is
                // then ignored.
                if (auto controller = self.lock()) ((*controller)->*handler)(e);
            }));
    };
    listen(platform::JoystickEvent::AXIS_MOVE, &JoyStickController::onJoyAxis);
    listen(platform::JoystickEvent::BALL_MOVE, &JoyStickController::onBallMove);
    listen(platform::JoystickEvent::BUTTON_DOWN, &JoyStickController::onButtonDown);
    listen(platform::JoystickEvent::BUTTON_UP, &JoyStickController::onButtonUp);
    listen(platform::JoystickEvent::HAT_MOVE, &JoyStickController::onHatMove);
}

void JoyStickController::UnLoad() {
    if (stage) removeEvents();
}

void JoyStickController::removeEvents() {
    if (stage)
        for (platform::ListenerId id : _listeners) stage->removeEventListener(id);
    _listeners.clear();
}

void JoyStickController::RemoveAllButtons() {
    if (!Constants::StickConfig) return;
    JoyStickInfo* player = pad(Constants::StickConfig->Player1);
    if (!player) return;
    std::vector<std::string> names;
    // Names are collected first so that the release loop does not walk KeysDown while ButtonUp
    // works on it.
    for (const auto& entry : player->KeysDown) names.push_back(entry.Name);
    for (const auto& name : names) player->ButtonUp(name);
}

void JoyStickController::sendAction(const std::string& name, bool up) {
    CustomJoyStickEvent event(name, up, std::nullopt);
    dispatchEvent(event);
}

void JoyStickController::sendMove(double x, double y) {
    CustomJoyStickEvent event(PadAction::Move, true, platform::Point(x, y));
    dispatchEvent(event);
}

void JoyStickController::onButton(platform::JoystickEvent& event, bool down) {
    if (!addJoyStick(event.device)) return;
    std::vector<std::string> names;
    for (const auto& binding : currentBindings()) {
        // Only button bindings whose number equals the event's id match; several bindings may
        // share one number, and each gets its own event.
        if (!binding || binding->isAxis || binding->ButtonNum != event.id) continue;
        sendAction(binding->Name, down);
        names.push_back(binding->Name);
    }
    // Listeners may have replaced the record; look it up again.
    JoyStickInfo* state = pad(event.device);
    // Names matched before dispatch are still applied, even if a listener changed the bindings
    // meanwhile.
    if (!state) return;
    for (const auto& name : names) {
        if (down) state->ButtonDown(name);
        else state->ButtonUp(name);
    }
}

void JoyStickController::onButtonDown(platform::JoystickEvent& event) { onButton(event, true); }

void JoyStickController::onButtonUp(platform::JoystickEvent& event) { onButton(event, false); }

void JoyStickController::onJoyAxis(platform::JoystickEvent& event) {
    if (!addJoyStick(event.device)) return;
    double x = 0;
    double y = 0;
    if (Constants::StickConfig && Constants::StickConfig->MovementStick &&
        Constants::StickConfig->MovementStick->AxisInfo) {
        const auto& axes = *Constants::StickConfig->MovementStick->AxisInfo;
        // Without a movement binding both components stay 0, so the event reports no direction.
        x = axisValue(event.axis, axes.AxisX);
        y = axisValue(event.axis, axes.AxisY);
    }
    // The record exists here: addJoyStick just made it and no listener has run yet.
    pad(event.device)->Direction = platform::Point(x, y);
    sendMove(x, y);

    for (const auto& binding : currentBindings()) {
        if (!binding || !binding->isAxis) continue;
        double v = axisValue(event.axis, binding->AxisInfo ? binding->AxisInfo->AxisX : -1);
        JoyStickInfo* state = pad(event.device);
        // Stops the whole loop when a listener has removed this pad's record.
        if (!state) return;
        if (v > -1.0) {
            // An action already held gets no repeated down event while the value stays above -1.
            if (state->HasButton(binding->Name)) continue;
            sendAction(binding->Name, true);
            if ((state = pad(event.device))) state->ButtonDown(binding->Name);
        } else {
            if (!state->HasButton(binding->Name)) continue;
            sendAction(binding->Name, false);
            if ((state = pad(event.device))) state->ButtonUp(binding->Name);
        }
    }
}

void JoyStickController::onHatMove(platform::JoystickEvent& event) {
    if (!addJoyStick(event.device)) return;
    // The hat's x and y become the direction directly, with no dead zone applied.
    pad(event.device)->Direction = platform::Point(event.x, event.y);
    sendMove(event.x, event.y);
}

std::string JoyStickController::GetOriention(const std::optional<platform::Point>& point) const {
    if (!point) return Direction::None;
    // The larger component decides, and a tie goes to the vertical test. For example, (0.8, -0.3)
    // gives Right, (0.3, 0.4) gives None and (0.6, 0.6) gives Down.
    if (std::abs(point->x) > std::abs(point->y)) {
        if (point->x > 0.5) return Direction::Right;
        if (point->x < -0.5) return Direction::Left;
        return Direction::None;
    }
    if (point->y > 0.5) return Direction::Down;
    if (point->y < -0.5) return Direction::Up;
    return Direction::None;
}

// Read only: the stage is the one Load registered the listeners on, and the pad
// records are indexed by device number as the events add them.
const engine::PropertyTable& JoyStickController::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueReadOnlyField("stage", &JoyStickController::stage),
        engine::valueReadOnlyField("JoySticks", &JoyStickController::JoySticks),
    });
    return table;
}

} // namespace game
