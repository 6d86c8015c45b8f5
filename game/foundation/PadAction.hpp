#pragma once
// The names of the controller actions: a binding's Name, a CustomJoyStickEvent's
// Action and what JoyStickInfo is asked for. Named once here for every sender and
// reader; they are also the names the saved record stores, so the strings stay.

namespace game {

struct PadAction {
    static constexpr const char* ButtonDown = "ButtonDown";  // jump; confirms in menus
    static constexpr const char* ButtonRight = "ButtonRight"; // interact
    static constexpr const char* ButtonUp = "ButtonUp";
    static constexpr const char* ButtonLeft = "ButtonLeft"; // era swap
    static constexpr const char* LeftShoulder = "LeftShoulder";
    static constexpr const char* RightShoulder = "RightShoulder";
    static constexpr const char* LeftTrigger = "LeftTrigger";
    static constexpr const char* RightTrigger = "RightTrigger";
    static constexpr const char* Select = "Select"; // restarts the level
    static constexpr const char* Start = "Start";   // pauses; starts from the title
    static constexpr const char* LeftAxis = "LeftAxis";
    static constexpr const char* RightAxis = "RightAxis";
    // The movement stick's binding and its direction events.
    static constexpr const char* Move = "Move";
};

} // namespace game
