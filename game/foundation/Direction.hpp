#pragma once
// Direction names: the stick's direction a CustomJoyStickEvent carries (JoyStickController
// sends, the menus read), and the way an actor faces (TileModel::direction: the
// controllers set it, the models draw by it). Named once here for both sides.

namespace game {

struct Direction {
    static constexpr const char* Up = "Up";
    static constexpr const char* Down = "Down";
    static constexpr const char* Left = "Left";
    static constexpr const char* Right = "Right";
    // The stick at rest, or between two directions.
    static constexpr const char* None = "None";
};

} // namespace game
