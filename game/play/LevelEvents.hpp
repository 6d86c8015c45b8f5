#pragma once
// The names of the events a level dispatches on itself for the main game class. The
// level sends and the game listens through these same constants, so a misspelt name
// does not compile. A chosen level travels as a LevelSelectButtonEvent
// (LevelSelectButtonEvent::LEVEL).

namespace game {

struct LevelEvents {
    // EndEvent of a won attempt: the next level follows.
    static constexpr const char* NEXT_LEVEL = "NextLevel";
    // EndEvent of a lost or restarted attempt: the same level again.
    static constexpr const char* LEVEL_RESTART = "LevelRestart";
    // EndEvent of the pause menu's Menu: back to the title menu.
    static constexpr const char* MENU = "Menu";
    // Sent at once when the music or the sound-effects switch is pressed.
    static constexpr const char* VOLUME_TOGGLE = "VolumeToggle";
    static constexpr const char* SOUND_TOGGLE = "SoundToggle";
};

} // namespace game
