#pragma once
// One playback of a Sound. Dispatches "soundComplete" (Event::SOUND_COMPLETE) on the
// main thread when the sound has played to its end; stop() ends it without that event.
// A channel stays alive while it plays even when nobody else holds it.

#include "platform/AudioBackend.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/SoundTransform.hpp"

namespace platform {

class SoundChannel : public EventDispatcher {
public:
    // Made by Sound::play; the voice belongs to the given back end.
    SoundChannel(std::weak_ptr<AudioBackend> backend, AudioBackend::Voice voice, SoundTransform transform);
    ~SoundChannel() override;

    // Milliseconds into the sound; frozen once the channel stopped or ended.
    double position() const;
    void stop();
    // Whether the sound still plays (not stopped, not ended).
    bool playing() const { return !_ended; }

    const SoundTransform& soundTransform() const { return _transform; }
    void setSoundTransform(const SoundTransform& transform);

    AudioBackend::Voice voice() const { return _voice; }

    // Called by the audio system when the back end reports the voice at its end:
    // freezes the position and dispatches "soundComplete".
    void complete();

private:
    void end();

    std::weak_ptr<AudioBackend> _backend;
    AudioBackend::Voice _voice;
    SoundTransform _transform;
    bool _ended = false;
    double _endPosition = 0;
};

} // namespace platform
