#pragma once
// The values of BaseLevel::State, named once for the level and everything that reads
// it. The attempt runs Play, then Win (or Winning, the fade, then Win's ending) or
// Lose; UnLoad sets Done, the next step Done1, and the step that finds the scene
// empty Done2.

namespace game {

struct LevelState {
    static constexpr const char* Play = "Play";
    static constexpr const char* Win = "Win";
    static constexpr const char* Winning = "Winning";
    static constexpr const char* Lose = "Lose";
    static constexpr const char* Done = "Done";
    static constexpr const char* Done1 = "Done1";
    static constexpr const char* Done2 = "Done2";
};

} // namespace game
