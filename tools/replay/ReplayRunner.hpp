#pragma once
// Plays a replay script headless and deterministically: the whole game (the
// main game object, its title menu and level sequence) on SDL's dummy video
// driver and the software renderer, driven one engine step() at a time with
// no clock. Input reaches the game as the platform delivers it: keys as SDL
// key events through the stage, pad controls through an SDL virtual joystick
// (so the controller model translates them). Saved progress goes to memory,
// never to the player's own record; sounds play on a silent back end.
//
// Timeline: the events keyed at step N are delivered after N steps have run
// (step 0: before the first); checks and screenshots of step N look at the
// game after N steps. The run ends in the step in which the level reports a
// win ("NextLevel") or a loss ("LevelRestart"; the game restarts the level
// within that step), or after `limit` steps.
//
// The runner must be used on the main thread while no other window or engine
// exists (a game it keeps open counts); the run-time tree (assets, manifest) must be
// the working directory.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/replay/ReplayScript.hpp"

namespace replay {

struct ReplayResult {
    Outcome outcome = Outcome::Limit;
    int steps = 0;
    // Failed checks, a missed expectation, checks and screenshots of steps the run
    // never reached, or screenshots that could not be written;
    // empty when the run met everything the script asks.
    std::vector<std::string> failures;
    // Whether the level object was loaded again after a loss.
    bool restarted = false;

    bool passed() const { return failures.empty(); }
    // "win at step 212" and the like.
    std::string summary() const;
};

// Where the player stands after a step, as a watch sees it.
struct ReplayProgress {
    int step = 0;
    bool hasPlayer = false;
    double x = 0, y = 0;  // the player's sprite, pixels
    bool present = true;  // the era the level shows
};

class ReplayRunner {
public:
    explicit ReplayRunner(ReplayScript script);
    ~ReplayRunner();
    ReplayRunner(const ReplayRunner&) = delete;
    ReplayRunner& operator=(const ReplayRunner&) = delete;

    // Plays the script once, in a game and window of its own. Throws std::runtime_error
    // when the game cannot start (no window on the dummy driver, a map that cannot be read),
    // tools::Stopped between two steps once the process is asked to stop (tools::StopSignal).
    ReplayResult run();
    // Plays another level's script in the game the last run() or continueWith() left
    // open (see setKeepGame), so that a sequence of levels plays in one game and one
    // window as a player's would: every control the last script left held is let go,
    // and the script's level starts as the pause menu's level grid starts one (the old
    // level's teardown is played in steps that count for neither script). Throws
    // std::logic_error when no game is open, ReplayError for a map script, and
    // tools::Stopped as run() does.
    ReplayResult continueWith(ReplayScript script);

    // Prints the player's position, state and era to `out` before every
    // `everySteps`-th step (0: no trace). An aid for writing scripts.
    void setTrace(int everySteps, std::FILE* out);

    // Called after every step the level plays on; returning false ends the run
    // there with the outcome Limit (a search that sees the player stuck gives up).
    using Watch = std::function<bool(const ReplayProgress&)>;
    void setWatch(Watch watch) { _watch = std::move(watch); }

    // Draws every step as the window does: the engine's render, then the frame
    // presented on the software renderer (off by default: a run only steps). A
    // screenshot is then the frame the window shows after its step.
    void setDrawn(bool drawn) { _drawn = drawn; }
    // Leaves the game and window of run() open for continueWith() (closed when the
    // runner goes).
    void setKeepGame(bool keep) { _keepGame = keep; }
    // Opens the window on the video driver SDL_VIDEODRIVER names (dummy when unset),
    // e.g. a real window under a display server, instead of always the dummy driver.
    void setDriverFromEnvironment(bool fromEnvironment) { _driverFromEnvironment = fromEnvironment; }

    // Plays the sounds and music through the audio device SDL_AUDIODRIVER names
    // (silent by default), one step every 1/30 s as the game plays them, so that
    // every sound starts when it would in play: with SDL's disk driver the
    // game's output is written to a file.
    void setSound(bool sound) { _sound = sound; }

private:
    struct Session;
    ReplayResult play(Session& session);
    // Renders the game and draws the frame (left unpresented, so it can be read back).
    void drawFrame(Session& session);
    void presentFrame(Session& session);

    ReplayScript _script;
    int _traceEvery = 0;
    std::FILE* _traceOut = nullptr;
    Watch _watch;
    bool _drawn = false;
    bool _keepGame = false;
    bool _driverFromEnvironment = false;
    bool _sound = false;
    std::unique_ptr<Session> _session;
};

} // namespace replay
