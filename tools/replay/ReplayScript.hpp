#pragma once
// A replay script: what to play and which input arrives at which step.
//
//   epochflip-replay 1            header: format name and version (required, first line)
//   seed 1234                     random seed of the engine (optional)
//   level 12                      level number 1..40, or
//   map gap4.tmx                  a map file (relative to the script's folder)
//   start 2 19                    map only: the player's start cell (column, row)
//   past                          map only: the level starts in the past
//   moving 12 18 x 400 250        map only: a moving platform at cell (12, 18) on the
//                                 x or y axis, turning at END and START pixels
//   unlocked 12                   the saved progress the run starts from: levels 1 to
//                                 12 open in the pause menu's grid (default: level 1)
//   limit 600                     step limit (required)
//   expect win 212                the outcome the run must end with: win, loss or
//                                 limit, optionally with its step count
//   check 40 x 100 130            after step 40 the player's x (or y) lies in 100..130
//   check 40 era past             after step 40 the level shows the past (or present)
//   check 40 state Jumping        after step 40 the player's state is Idle, Moving,
//                                 Jumping, Dying or Dead (as --trace prints it)
//   screenshot 40 shot.png        after step 40 write the frame (relative to the cwd)
//   0 key right down              input after N steps: key NAME or pad CONTROL, down or up
//   45 pad button0 up
//   end                           end marker (required; nothing but comments after it)
//
// Blank lines and lines starting with '#' are ignored. Events of one step keep
// their order in the file. Key names: a-z, 0-9, left, right, up, down, enter,
// space, escape. Pad controls: button0..button15 (the virtual pad's buttons) and
// the movement stick's directions left, right, up, down. Cells are 0..255 (the
// largest map side); the start cell must lie on the map. Pixels are finite,
// -100000..100000.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

// A script that cannot be used: what() reads "FILE:LINE: message" (the file
// when known; line() is 0 for faults of the whole script).
class ReplayError : public std::runtime_error {
public:
    ReplayError(int line, const std::string& message, const std::string& file = "");
    int line() const { return _line; }
    const std::string& message() const { return _message; }

private:
    int _line;
    std::string _message;
};

enum class Outcome { Win, Loss, Limit };
const char* outcomeName(Outcome outcome);

struct PadControl {
    enum class Kind { Button, StickLeft, StickRight, StickUp, StickDown };
    Kind kind = Kind::Button;
    int button = 0;  // Kind::Button only
};

struct ReplayEvent {
    int step = 0;
    bool pad = false;
    std::int32_t key = 0;  // SDL key symbol (keyboard events)
    PadControl control;    // pad events
    bool down = true;
    int line = 0;
    std::string text;  // the control as written, for messages
};

struct ReplayCheck {
    enum class Kind { X, Y, Era, State };
    int step = 0;
    Kind kind = Kind::X;
    double min = 0, max = 0;  // X, Y: pixels, inclusive
    bool present = true;      // Era
    std::string state;        // State: the player's state
    int line = 0;
};

// The player states a "check ... state" line may name.
bool isPlayerState(std::string_view name);

struct ReplayShot {
    int step = 0;
    std::string path;
    int line = 0; // of the "screenshot" line; 0 for one given elsewhere
};

struct MovingPath {
    int column = 0, row = 0;
    char axis = 'y';
    double end = 0, start = 0;  // pixels on the axis of travel
};

struct ReplayScript {
    static constexpr int Version = 1;
    static constexpr int MaxSteps = 1'000'000;
    // Buttons of the virtual pad a replay presses.
    static constexpr int PadButtons = 16;
    // Largest map side in cells: the game builds no level from a larger map.
    static constexpr int MaxCells = 256;
    static constexpr double MaxPixels = 100000.0;
    // Largest script file read.
    static constexpr std::size_t MaxScriptBytes = std::size_t{4} << 20;

    // The script file ("" when parsed from text) and the lines of "map" and "start",
    // for messages about the map.
    std::string file;
    int mapLine = 0;
    int startLine = 0;

    std::optional<std::uint32_t> seed;
    int level = 0;    // 1..40; 0 when a map is played
    std::string map;  // as resolved against the script's folder
    std::optional<std::pair<int, int>> start;
    bool startInPast = false;
    std::vector<MovingPath> moving;
    // Levels open in the saved progress, 1..40; nothing: the game's own start (level 1).
    std::optional<int> unlocked;
    int limit = 0;
    std::optional<Outcome> expect;
    std::optional<int> expectSteps;
    std::vector<ReplayEvent> events;  // in step order
    std::vector<ReplayCheck> checks;
    std::vector<ReplayShot> shots;

    // Parses a script; relative map paths are resolved against baseDir when it is
    // not empty. Throws ReplayError naming the first bad line.
    static ReplayScript parse(std::string_view text, const std::string& baseDir = "");
    // Reads and parses a file (maps relative to its folder). Throws ReplayError.
    static ReplayScript load(const std::string& path);

    // Whether an event uses the pad.
    bool needsPad() const;
};

// The SDL key symbol of a key name, or nothing.
std::optional<std::int32_t> keyFromName(std::string_view name);

} // namespace replay
