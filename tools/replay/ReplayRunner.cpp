/*
 * Plays a replay script against the real game in a headless SDL window. A Session sets up video,
 * in-memory storage, assets, audio, an optional virtual pad and the game. play then steps the game
 * once per script step: it delivers that step's events, runs the checks and screenshots, and stops
 * at the limit, at the game's first win or restart, or when the watch callback declines. run opens
 * a fresh Session and, when asked, keeps it so continueWith can start the next level script in the
 * same game, as the level grid would.
 */
#include "tools/replay/ReplayRunner.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/DefaultAssetLibrary.hpp"
#include "app/Epochflip.hpp"
#include "engine/Core.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "game/play/BaseLevel.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/AudioSystem.hpp"
#include "platform/SdlPresenter.hpp"
#include "platform/SilentAudioBackend.hpp"
#include "platform/MemorySharedObjectStorage.hpp"
#include "platform/SharedObject.hpp"
#include "platform/Stage.hpp"
#include "tools/common/Screenshot.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/replay/ReplayLevel.hpp"

namespace replay {

namespace {

// Seed used whenever a script names none, for both the first level and each level started from the
// grid.
constexpr std::uint32_t kDefaultSeed = 12345;
// Full deflection of an SDL stick axis, the largest Sint16.
constexpr Sint16 kStickFull = 32767;
// Steps a level's teardown may take before the level grid's choice starts.
constexpr int MaxTeardownSteps = 600;

// The game, noting how the level ended before the sequence goes on as usual.
class ReplayGame : public game::Epochflip {
public:
    // Holds only the first ending of a run; a later next-level or restart in the same run leaves
    // it unchanged until startAsFromLevelGrid resets it.
    std::optional<Outcome> ended;
    bool reloaded = false;

    void onNextLevel(platform::Event& event) override {
        // The base handler still runs, so the game moves on to the next level as usual.
        if (!ended) ended = Outcome::Win;
        Epochflip::onNextLevel(event);
    }
    void onLevelRestart(platform::Event& event) override {
        if (!ended) ended = Outcome::Loss;
        Epochflip::onLevelRestart(event);
        // Read after the base handler has run: true when a loaded level is in play after the
        // restart. summary reports it as "level restarted".
        reloaded = CurrentLevelVar && CurrentLevelVar->Loaded;
    }
};

// Default stream formatting with six significant digits, so 100.0 prints as "100" and 120.5 as
// "120.5".
std::string fmt(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

} // namespace

std::string ReplayResult::summary() const {
    std::string text = std::string(outcomeName(outcome)) + " at step " + std::to_string(steps);
    if (outcome == Outcome::Loss && restarted) text += ", level restarted";
    return text;
}

// One run: the window, the game and the virtual pad, released in reverse order.
struct ReplayRunner::Session {
    // The environment, hint, storage, assets and audio are set before the window and the game
    // exist. With driverFromEnvironment, setenv's zero overwrite flag lets an SDL_VIDEODRIVER
    // already in the environment win over "dummy".
    Session(const ReplayScript& s, bool driverFromEnvironment, bool sound) : script(s) {
        setenv("SDL_VIDEODRIVER", "dummy", driverFromEnvironment ? 0 : 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // The storage is in memory for this session, and the destructor sets it back to null.
        platform::SharedObject::setStorage(std::make_shared<platform::MemorySharedObjectStorage>());
        // The game's own asset library, over the run-time tree in the working directory.
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        // Sounds are played silently (no device, no clock), or on the device the
        // environment names, opened at the first sound.
        if (sound) {
            // A silent backend left installed by an earlier run is taken out so the device can be
            // used; any other backend is kept.
            if (std::dynamic_pointer_cast<platform::SilentAudioBackend>(platform::AudioSystem::installed()))
                platform::AudioSystem::install(nullptr);
        } else {
            platform::AudioSystem::install(std::make_shared<platform::SilentAudioBackend>());
        }

        platform::WindowRequest request;
        request.width = 800;
        request.height = 600;
        request.frameRate = 120.0;
        request.title = "Epochflip replay";
        app.open(request);
        // Takes in the events from opening the window before any pad is attached.
        drain();
        if (script.needsPad()) attachPad();

        // Seeded before the game is made, so the same seed gives the same random choices in the
        // level.
        engine::Core::set_randomSeed(static_cast<int>(script.seed.value_or(kDefaultSeed)));
        game = engine::Engine::create<ReplayGame>();
        // Progress lives in memory for the run: as if the saved record had levels open.
        if (script.unlocked && game::Constants::SaveInfo) game::Constants::SaveInfo->MaxLevel = *script.unlocked - 1;
        if (!script.map.empty()) {
            const ReplayScript* source = &script;
            auto map = ReplayLevel::readMap(script);
            // The factory ignores the level number, so every level the game makes, a restart
            // included, is a new ReplayLevel of the same map text.
            game->levelFactory = [source, map](int) -> std::shared_ptr<game::BaseLevel> {
                return ReplayLevel::make(*source, map);
            };
            game->CurrentLevel = 0;
        } else {
            // Script levels count from 1 and CurrentLevel from 0.
            game->CurrentLevel = script.level - 1;
        }
        // As Enter on the title menu.
        game->startFromMenu();
        // The game reports a level it cannot make and stays on the menu: a replay stops.
        if (!game->CurrentLevelVar)
            throw std::runtime_error("the level could not be started: " +
                                     (script.map.empty() ? "level " + std::to_string(script.level) : script.map));
    }

    // Torn down in reverse order of making: the presenter (over the window's renderer), then the
    // game, then the pad, then the storage.
    ~Session() {
        framePresenter.reset();
        game.reset();
        if (padIndex >= 0) {
            SDL_JoystickDetachVirtual(padIndex);
            drain();
        }
        platform::SharedObject::setStorage(nullptr);
    }

    void attachPad() {
        // An SDL virtual game controller with two axes, sixteen buttons and one hat; the result is
        // a device index, negative on failure.
        padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 16, 1);
        if (padIndex < 0) throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
        drain();
        // The device index is turned into an instance id, and that into the opened joystick that
        // the virtual setters need.
        pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(padIndex));
        if (!pad) throw std::runtime_error(std::string("the virtual pad did not open: ") + SDL_GetError());
        drain();  // the device's opening state
    }

    // Hands every pending SDL event to the platform, as its event loop does.
    void drain() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) app.handleEvent(e);
    }

    // Key events are only queued and reach the game at the next drain, while pad changes are
    // drained at once.
    void deliver(const ReplayEvent& e) {
        remember(e);
        if (!e.pad) {
            SDL_Event key{};
            key.type = e.down ? SDL_KEYDOWN : SDL_KEYUP;
            key.key.state = e.down ? SDL_PRESSED : SDL_RELEASED;
            key.key.keysym.sym = e.key;
            key.key.windowID = SDL_GetWindowID(app.window());
            SDL_PushEvent(&key);
            return;
        }
        using K = PadControl::Kind;
        switch (e.control.kind) {
        case K::Button: SDL_JoystickSetVirtualButton(pad, e.control.button, e.down ? SDL_PRESSED : SDL_RELEASED); break;
        // Left and up are negative on SDL axes. Releasing either direction centres the whole axis,
        // which also cancels the opposite direction on it.
        case K::StickLeft: SDL_JoystickSetVirtualAxis(pad, 0, e.down ? -kStickFull : 0); break;
        case K::StickRight: SDL_JoystickSetVirtualAxis(pad, 0, e.down ? kStickFull : 0); break;
        case K::StickUp: SDL_JoystickSetVirtualAxis(pad, 1, e.down ? -kStickFull : 0); break;
        case K::StickDown: SDL_JoystickSetVirtualAxis(pad, 1, e.down ? kStickFull : 0); break;
        }
        // One SDL update per control, so two changes of one step stay two events.
        drain();
    }

    // Notes which controls an event leaves held.
    void remember(const ReplayEvent& e) {
        // The first member keeps keys and pad controls apart. A pad control is keyed by its kind
        // times 100 plus its button number.
        const auto control = e.pad ? std::pair{1, static_cast<int>(e.control.kind) * 100 + e.control.button}
                                   : std::pair{0, static_cast<int>(e.key)};
        // A second press replaces the held entry; releasing a control that is not held changes
        // nothing.
        if (e.down) held[control] = e;
        else held.erase(control);
    }

    // Lets go of every control still held.
    void letGo() {
        // Copied because each deliver calls remember, which erases from held while the loop walks
        // it.
        const auto still = held;
        for (auto [control, e] : still) {
            e.down = false;
            deliver(e);
        }
        drain();
    }

    // Starts a level script in the open game as the pause menu's level grid does:
    // the level in play tears itself down, then the game makes the chosen level.
    // The teardown's steps are played (and drawn when `draw` is set) unnumbered.
    void startAsFromLevelGrid(const ReplayScript& next, const std::function<void()>& draw) {
        // Without this, a key held at the end of the last level would still be down in the next
        // one.
        letGo();
        // The pad is attached only when the first script that needs it comes.
        if (next.needsPad() && padIndex < 0) attachPad();
        auto old = game->CurrentLevelVar;
        if (!old) throw std::runtime_error("no level in play to leave");
        game::LevelSelectButtonEvent chosen(next.level);
        // The old level starts its teardown; the game replaces CurrentLevelVar only once the new
        // level is made.
        old->onLevelSelect(chosen);
        // Reseeded before the new level is made, just as the Session constructor seeds before the
        // first level.
        engine::Core::set_randomSeed(static_cast<int>(next.seed.value_or(kDefaultSeed)));
        // A teardown that never swaps the level in play throws after 600 steps.
        for (int n = 0; game->CurrentLevelVar == old; ++n) {
            if (n >= MaxTeardownSteps)
                throw std::runtime_error("level " + std::to_string(next.level) + " did not start from the level grid");
            game->step();
            if (draw) draw();
        }
        old.reset();
        // An ending or restart seen during the teardown steps is dropped, so the next play starts
        // with no outcome.
        game->ended.reset();
        game->reloaded = false;
    }

    // The window's presenter, made at the first drawn step.
    platform::SdlPresenter& presenter() {
        // Made lazily, so runs that draw nothing never make a presenter.
        if (!framePresenter) framePresenter = std::make_unique<platform::SdlPresenter>(*app.renderer());
        return *framePresenter;
    }

    // A reference to the runner's script, which must outlive the session.
    const ReplayScript& script;
    platform::Application app;
    std::unique_ptr<ReplayGame> game;
    std::unique_ptr<platform::SdlPresenter> framePresenter;
    // Keys and pad controls held now, by kind and control.
    std::map<std::pair<int, int>, ReplayEvent> held;
    int padIndex = -1;
    SDL_Joystick* pad = nullptr;
    // A frame drawn and not yet presented (read back first when a screenshot wants it).
    bool framePending = false;
};

ReplayRunner::ReplayRunner(ReplayScript script) : _script(std::move(script)) {}

ReplayRunner::~ReplayRunner() = default;

void ReplayRunner::setTrace(int everySteps, std::FILE* out) {
    // Tracing is off when everySteps is zero or negative, or when out is null.
    _traceEvery = everySteps > 0 && out ? everySteps : 0;
    _traceOut = out;
}

ReplayResult ReplayRunner::run() {
    // The old session is released before the new one opens: its destructor sets the shared storage
    // back to null, which would otherwise undo the new session's storage.
    _session.reset();
    auto session = std::make_unique<Session>(_script, _driverFromEnvironment, _sound);
    const ReplayResult result = play(*session);
    // Kept only when asked; otherwise the session is destroyed on return.
    if (_keepGame) _session = std::move(session);
    return result;
}

ReplayResult ReplayRunner::continueWith(ReplayScript script) {
    if (!_session) throw std::logic_error("no game left open to continue");
    // Map scripts cannot be chained, whether the map is on the new script or on the one already
    // played.
    if (!script.map.empty() || !_script.map.empty())
        throw ReplayError(0, "only level scripts play one after another in one game", script.file);
    _script = std::move(script);
    // The teardown steps are drawn only when play draws its own steps.
    _session->startAsFromLevelGrid(_script, _drawn ? std::function<void()>([this] { drawFrame(*_session); })
                                                   : std::function<void()>());
    return play(*_session);
}

void ReplayRunner::drawFrame(Session& session) {
    session.game->render(0);
    session.presenter().draw(session.app.stage());
    // Presented later by presentFrame at the end of look, so a screenshot can read back the frame
    // before it is shown.
    session.framePending = true;
}

void ReplayRunner::presentFrame(Session& session) {
    if (!session.framePending) return;
    SDL_RenderPresent(session.app.renderer());
    session.framePending = false;
}

ReplayResult ReplayRunner::play(Session& session) {
    ReplayGame& game = *session.game;
    ReplayResult result;
    // Events must be in step order: the loop delivers only the events whose step equals the
    // current step, starting from this index.
    std::size_t nextEvent = 0;

    auto player = [&]() -> game::MainCharacterModel* {
        return game.CurrentLevelVar ? game.CurrentLevelVar->PlayerModel.get() : nullptr;
    };
    // look(step) examines the state after `step` steps, records failures for the checks and
    // screenshots due then, and finally presents any pending frame.
    auto look = [&](int step) {
        for (const auto& c : _script.checks) {
            if (c.step != step) continue;
            const std::string where = "line " + std::to_string(c.line) + ": step " + std::to_string(step) + ": ";
            if (c.kind == ReplayCheck::Kind::Era) {
                // With no level in play the check counts as the past.
                const bool present = game.CurrentLevelVar && game.CurrentLevelVar->Present;
                if (present != c.present)
                    result.failures.push_back(where + "the level shows the " + (present ? "present" : "past"));
                continue;
            }
            auto* p = player();
            if (!p) {
                result.failures.push_back(where + "no player");
                continue;
            }
            if (c.kind == ReplayCheck::Kind::State) {
                if (p->State != c.state)
                    result.failures.push_back(where + "the player is " + (p->State.empty() ? "-" : p->State) +
                                              ", not " + c.state);
                continue;
            }
            const bool isX = c.kind == ReplayCheck::Kind::X;
            const double v = isX ? p->get_xPos() : p->get_yPos();
            // Bounds are inclusive: a check of 10..20 passes at exactly 20.
            if (v < c.min || v > c.max)
                result.failures.push_back(where + (isX ? "x " : "y ") + fmt(v) + " is outside " + fmt(c.min) + ".." +
                                          fmt(c.max));
        }
        for (const auto& shot : _script.shots) {
            if (shot.step != step) continue;
            try {
                if (_drawn) {
                    // The frame the window shows after the step.
                    if (!session.framePending) drawFrame(session);
                    const auto frame = session.presenter().readPixels();
                    if (!frame || !tools::savePng(*frame, shot.path))
                        throw std::runtime_error("cannot write " + shot.path + ": " + SDL_GetError());
                } else {
                    game.render(0);
                    tools::writeScreenshot(session.app, shot.path);
                }
            } catch (const std::runtime_error& e) {
                result.failures.push_back("screenshot not written: " + std::string(e.what()));
            }
        }
        presentFrame(session);
    };

    const Uint64 soundStart = SDL_GetTicks64();
    // Each step n goes in this order: events due at n, drain, look at n, trace, the limit test,
    // then one game step. A limit of L plays L steps, looks at step L and reports L steps.
    for (int n = 0;; ++n) {
        tools::StopSignal::check();
        // Several events on one step are delivered in script order.
        while (nextEvent < _script.events.size() && _script.events[nextEvent].step == n)
            session.deliver(_script.events[nextEvent++]);
        session.drain();
        look(n);
        // For example, tracing every 10 steps prints steps 0, 10, 20 and so on, before that step
        // is played.
        if (_traceEvery > 0 && n % _traceEvery == 0) {
            if (auto* p = player())
                std::fprintf(_traceOut, "step %d x %s y %s %s %s\n", n, fmt(p->get_xPos()).c_str(),
                             fmt(p->get_yPos()).c_str(), p->State.empty() ? "-" : p->State.c_str(),
                             game.CurrentLevelVar->Present ? "present" : "past");
            else
                std::fprintf(_traceOut, "step %d no player\n", n);
        }
        // Tested after look, so checks and screenshots at the limit step still run.
        if (n >= _script.limit) {
            result.outcome = Outcome::Limit;
            result.steps = n;
            break;
        }
        game.step();
        if (_drawn) drawFrame(session);
        if (_sound) {
            // In time with the game's own clock, and the ended sounds reported.
            platform::AudioSystem::dispatchCompleted();
            // Steps are paced at 30 per second from the start: step 29 is due 1000 ms after
            // soundStart. There is no delay when the run is already behind.
            const Uint64 due = soundStart + static_cast<Uint64>((n + 1) * 1000.0 / 30.0);
            const Uint64 now = SDL_GetTicks64();
            if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
        }
        // The ending is set during game.step by the next-level or restart handler. The run counts
        // n + 1 steps and looks at that final state.
        if (game.ended) {
            result.outcome = *game.ended;
            result.steps = n + 1;
            result.restarted = game.reloaded;
            look(n + 1);
            break;
        }
        if (_watch) {
            ReplayProgress progress;
            progress.step = n + 1;
            if (auto* p = player()) {
                progress.hasPlayer = true;
                progress.x = p->get_xPos();
                progress.y = p->get_yPos();
            }
            progress.present = game.CurrentLevelVar && game.CurrentLevelVar->Present;
            // A watch that returns false ends the run as a limit at the steps played so far.
            if (!_watch(progress)) {
                result.outcome = Outcome::Limit;
                result.steps = n + 1;
                break;
            }
        }
    }
    // Only checks strictly beyond the last step fail here; one at exactly result.steps was already
    // looked at.
    for (const auto& c : _script.checks)
        if (c.step > result.steps)
            result.failures.push_back("line " + std::to_string(c.line) + ": step " + std::to_string(c.step) +
                                      " was never reached");
    for (const auto& shot : _script.shots)
        if (shot.step > result.steps)
            result.failures.push_back("screenshot " + shot.path + " not written: step " + std::to_string(shot.step) +
                                      " was never reached");

    if (_script.expect) {
        // The step count is compared only when the script gives one.
        if (*_script.expect != result.outcome || (_script.expectSteps && *_script.expectSteps != result.steps)) {
            std::string wanted = outcomeName(*_script.expect);
            if (_script.expectSteps) wanted += " at step " + std::to_string(*_script.expectSteps);
            result.failures.push_back("expected " + wanted + ", got " + result.summary());
        }
    }
    return result;
}

} // namespace replay
