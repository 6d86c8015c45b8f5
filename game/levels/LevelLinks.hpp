#pragma once
// The records a level class fills its hooks from: which door a key opens,
// where a teleport door sends the player, which cells hold locks and moving
// platforms, and the story texts it shows. Cells are (column, row) on the
// 25-pixel grid; destinations and turning points are pixels.
//
// Each level keeps its own tables as constant arrays in its source; tables
// that several levels share live in SharedLinks.hpp.

#include <string_view>

namespace game {

// A key at (column, row) turns the red door whose top-left cell is
// (doorColumn, doorRow) into an exit door.
struct KeyLink {
    int column;
    int row;
    int doorColumn;
    int doorRow;

    bool operator==(const KeyLink&) const = default;
};

// The teleport door whose top-left cell is (column, row) puts the player's
// top-left corner at (x, y) pixels.
struct TeleportLink {
    int column;
    int row;
    double x;
    double y;

    bool operator==(const TeleportLink&) const = default;
};

// A lock at (column, row); picking it opens its own column from row - 1 to
// row + 1.
struct LockCell {
    int column;
    int row;

    bool operator==(const LockCell&) const = default;
};

// A moving platform at (column, row). It runs along x when horizontal, else
// along y; forward (right or down) until its coordinate on that axis passes
// moveStart, then back until it passes moveEnd (pixels). One pixel per step.
struct PlatformPath {
    int column;
    int row;
    bool horizontal;
    double moveStart;
    double moveEnd;

    bool operator==(const PlatformPath&) const = default;
};

// The era a story text belongs to: a swap into that era shows it, a swap out
// of it hides it.
enum class TextEra { Present, Past, Both };

// A story or help text: what it says ("\\I" marks a key glyph), where its
// entity stands (pixels), the steps it waits in the play scene before typing,
// its era, and whether it is in the play scene from the start whatever the
// era.
struct StoryText {
    std::string_view text;
    double x;
    double y;
    int timeDelay;
    TextEra era;
    bool shownAtStart;
};

} // namespace game
