#pragma once
// The audio device behind sounds and channels: SDL_mixer in the game
// (SdlAudioBackend), a silent, hand-driven one when no device opens and in tests
// (SilentAudioBackend). Everything here is called on the main thread only; a back end
// that plays on its own thread keeps that thread's completions to itself until
// takeFinished() hands them over.

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Decoded sound data owned by a back end; kept alive by every Sound that uses it.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    // Length in milliseconds; 0 when the back end cannot tell.
    virtual double lengthMs() const = 0;
};

class AudioBackend {
public:
    // Identifies one playback. Never reused within a back end; 0 means none.
    using Voice = int;

    virtual ~AudioBackend() = default;

    // Loads and decodes a sound file. Null (after a trace) when the file is missing or
    // unreadable.
    virtual std::shared_ptr<AudioClip> load(const std::string& path) = 0;
    // Opens a long track to be decoded while it plays rather than up front, so opening
    // it costs next to nothing. A back end that cannot stream loads it whole (the
    // default). Null (after a trace) as for load().
    virtual std::shared_ptr<AudioClip> loadStream(const std::string& path) { return load(path); }
    // Starts the clip at startMs milliseconds, repeating it `loops` more times. Returns 0
    // when nothing can play (all mixer channels busy, a clip of another back end).
    virtual Voice play(const AudioClip& clip, double startMs, int loops, double volume, double pan) = 0;
    // Ends a playback at once. A stopped voice never shows up in takeFinished().
    virtual void stop(Voice voice) = 0;
    virtual void setVolume(Voice voice, double volume, double pan) = 0;
    // Milliseconds into the clip; after stop() the position at which it stopped.
    virtual double position(Voice voice) const = 0;
    // The voices that played to their end since the last call, in the order they ended.
    virtual std::vector<Voice> takeFinished() = 0;
};

} // namespace platform
