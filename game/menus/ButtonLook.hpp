#pragma once
// The animation names of the menus' buttons and icons: each adds its frames under
// these names and plays them by the same constants.

namespace game {

struct ButtonLook {
    static constexpr const char* Normal = "Normal";
    static constexpr const char* Over = "Over";   // a GenericButton under the pointer
    static constexpr const char* Hover = "Hover"; // the pause icon under the pointer
    static constexpr const char* Down = "Down";
    static constexpr const char* Locked = "Locked";
    // A switch icon's muted look: its state's name followed by this.
    static constexpr const char* MuteSuffix = "Mute";
};

} // namespace game
