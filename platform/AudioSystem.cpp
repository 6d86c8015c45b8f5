/*
 * Owns the process-wide audio back end and the channels still playing, keyed by voice. While any
 * channel is tracked, a 10 ms timer calls dispatchCompleted(), which collects the voices the back
 * end reports finished and completes their channels; the timer stops when the map empties. track()
 * and forget() add and remove channels, and install() drops all of them before swapping the back
 * end.
 */
#include "platform/AudioSystem.hpp"

#include "platform/SdlAudioBackend.hpp"
#include "platform/SilentAudioBackend.hpp"
#include "platform/SoundChannel.hpp"
#include "platform/Timer.hpp"
#include "platform/TimerEvent.hpp"
#include "platform/Trace.hpp"

#include <map>
#include <stdexcept>

namespace platform {

namespace {

constexpr double kPollIntervalMs = 10;

struct State {
    std::shared_ptr<AudioBackend> backend;
    std::map<AudioBackend::Voice, std::shared_ptr<SoundChannel>> channels;
    std::unique_ptr<Timer> poll;
};

// Never destroyed: the timer queue and SDL may be gone at exit. shutdown() closes the
// device in order.
State& state() {
    static State* s = new State;
    return *s;
}

void updatePolling() {
    State& s = state();
    if (s.channels.empty()) {
        if (s.poll) s.poll->stop();
        return;
    }
    if (!s.poll) {
        // Created once on first need and only restarted afterwards; its listener is added at
        // creation alone.
        s.poll = std::make_unique<Timer>(kPollIntervalMs);
        s.poll->addEventListener(TimerEvent::TIMER, [](Event&) { AudioSystem::dispatchCompleted(); });
    }
    s.poll->start();
}

} // namespace

std::shared_ptr<AudioBackend> AudioSystem::backend() {
    State& s = state();
    if (!s.backend) {
        try {
            // A back end that throws while opening is replaced by the silent one, so later calls
            // reuse it instead of retrying the device.
            s.backend = std::make_shared<SdlAudioBackend>();
        } catch (const std::exception& e) {
            EF_TRACE(std::string(e.what()) + "; sounds stay silent");
            s.backend = std::make_shared<SilentAudioBackend>();
        }
    }
    return s.backend;
}

std::shared_ptr<AudioBackend> AudioSystem::installed() { return state().backend; }

void AudioSystem::install(std::shared_ptr<AudioBackend> backend) {
    State& s = state();
    // Channels are dropped before the swap because their voices belong to the old back end; their
    // complete() is not called.
    s.channels.clear();
    updatePolling();
    s.backend = std::move(backend);
}

void AudioSystem::shutdown() { install(nullptr); }

int AudioSystem::dispatchCompleted() {
    State& s = state();
    if (!s.backend) return 0;
    int count = 0;
    for (AudioBackend::Voice voice : s.backend->takeFinished()) {
        auto it = s.channels.find(voice);
        // Voices nobody tracks, such as forgotten ones, are skipped without being counted.
        if (it == s.channels.end()) continue;
        std::shared_ptr<SoundChannel> channel = it->second; // alive through its listeners
        s.channels.erase(it);
        channel->complete();
        ++count;
    }
    updatePolling();
    return count;
}

void AudioSystem::track(const std::shared_ptr<SoundChannel>& channel) {
    state().channels[channel->voice()] = channel;
    updatePolling();
}

void AudioSystem::forget(AudioBackend::Voice voice) {
    state().channels.erase(voice);
    updatePolling();
}

int AudioSystem::trackedCount() { return static_cast<int>(state().channels.size()); }

} // namespace platform
