#pragma once
// The process's audio: the installed back end and the channels that play on it.
//
// The first use opens SDL_mixer on the default device; when that fails (no device,
// no driver) the reason is traced once and a silent back end takes its place, so the
// game goes on without sound. Tests install a SilentAudioBackend first.
//
// Completions reach the game on the main thread only: while a channel plays, a 10 ms
// platform Timer (fired by the event loop) calls dispatchCompleted(), which takes the
// back end's finished voices and dispatches "soundComplete" on their channels.
// Tests with a FakeClock call dispatchCompleted() themselves.

#include "platform/AudioBackend.hpp"

#include <memory>

namespace platform {

class SoundChannel;

class AudioSystem {
public:
    AudioSystem() = delete;

    // The installed back end, opening the default one on first use.
    static std::shared_ptr<AudioBackend> backend();
    // The installed back end without opening one: null before the first use.
    static std::shared_ptr<AudioBackend> installed();
    // Installs a back end (null: the default one opens again on next use). Channels of
    // the previous back end stop being tracked; sounds loaded on it no longer play.
    static void install(std::shared_ptr<AudioBackend> backend);
    // Closes the device. Call before SDL_Quit; a later use opens it again.
    static void shutdown();

    // Dispatches "soundComplete" on every tracked channel whose voice ended.
    // Main thread only. Returns how many completed.
    static int dispatchCompleted();

    // Keeps a playing channel alive until it ends or stops (Sound::play, SoundChannel).
    static void track(const std::shared_ptr<SoundChannel>& channel);
    static void forget(AudioBackend::Voice voice);
    // Channels currently tracked.
    static int trackedCount();
};

} // namespace platform
