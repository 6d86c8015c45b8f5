#pragma once
// The win rules that replace the exit door in some levels. Each reads the
// level on every call and changes nothing; levels that share a rule forward
// their checkWin here.

namespace game {

class BaseLevel;

class WinRules {
public:
    WinRules() = delete;

    // The player's right side box reaches the right boundary (player x >= 763
    // on an 800-pixel map).
    static bool rightEdge(const BaseLevel& level);
    // The player's left side box is at x <= 2 (player x <= -10).
    static bool leftEdge(const BaseLevel& level);
    // The left edge, in the lower part of the map only: the side box's top
    // at y >= 425 (player y >= 402).
    static bool leftEdgeLow(const BaseLevel& level);
    // The Q key (code 81) held once more than 500 steps have been played.
    static bool endingKey(const BaseLevel& level);

    static constexpr double LeftEdgeX = 2;
    static constexpr double LowEdgeY = 425;
    static constexpr int EndingFrames = 500;
    static constexpr int EndingKeyCode = 81;
};

} // namespace game
