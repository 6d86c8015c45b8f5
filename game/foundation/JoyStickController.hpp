#pragma once
// Turns the stage's raw joystick events into the game's named actions by the current
// bindings (Constants::StickConfig): keeps each pad's held actions and direction for
// pollers, and dispatches a CustomJoyStickEvent ("JoyStick") on itself for every
// action that goes down or up and every stick or hat movement.
// Translates only while loaded on a stage. Every pad event makes its pad Player1.
//
// Pads are indexed by the platform's small device numbers; events of devices at or
// beyond MaxDevices are ignored.

#include "game/foundation/JoyStickInfo.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/JoystickEvent.hpp"
#include "platform/Point.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class JoyStickController : public platform::EventDispatcher, public engine::Object {
    EF_CLASS(JoyStickController, "game.foundation.JoyStickController")
    static constexpr int MaxDevices = 16;

    JoyStickController();
    ~JoyStickController() override;

    // The stage listened to; borrowed, it must outlive the loading. Null before Load.
    platform::EventDispatcher* stage = nullptr;
    // One record per pad that has sent an event, at its device number; null otherwise.
    std::vector<std::shared_ptr<JoyStickInfo>> JoySticks;

    virtual void onHatMove(platform::JoystickEvent& event);
    virtual void onButtonUp(platform::JoystickEvent& event);
    virtual void onButtonDown(platform::JoystickEvent& event);
    virtual void onBallMove(platform::JoystickEvent& event) {}
    virtual void onJoyAxis(platform::JoystickEvent& event);
    // Releases every held action of the Player1 pad, without events.
    virtual void RemoveAllButtons();
    // Makes sure the pad has a record and makes it Player1. False (nothing done) for a
    // device number outside 0..MaxDevices-1.
    virtual bool addJoyStick(int device);
    virtual void UnLoad();
    virtual void removeEvents();
    // Listens on the stage for the five joystick event types (once, however often loaded).
    virtual void Load(platform::EventDispatcher* onStage);
    // "Right", "Left", "Down", "Up" or "None" for a direction (components beyond 0.5).
    virtual std::string GetOriention(const std::optional<platform::Point>& point) const;

    // The record of a device; null when it has none.
    JoyStickInfo* pad(int device) const;

    const engine::PropertyTable& propertyTable() const override;

private:
    void sendAction(const std::string& name, bool up);
    void sendMove(double x, double y);
    void onButton(platform::JoystickEvent& event, bool down);

    std::vector<platform::ListenerId> _listeners;
    // Lets stage listeners outlive the controller safely.
    std::shared_ptr<JoyStickController*> _self;
};

} // namespace game
