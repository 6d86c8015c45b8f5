/*
 * Wraps one back end voice. The channel ends once, either by stop() or by complete(), and _ended
 * makes every later call a no-op. stop() tells the back end and has the audio system forget the
 * voice, with no event; complete() dispatches the event.
 */
#include "platform/SoundChannel.hpp"

#include "platform/AudioSystem.hpp"

namespace platform {

SoundChannel::SoundChannel(std::weak_ptr<AudioBackend> backend, AudioBackend::Voice voice,
                           SoundTransform transform)
    : _backend(std::move(backend)), _voice(voice), _transform(transform) {}

SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const {
    if (_ended) return _endPosition;
    auto backend = _backend.lock();
    return backend ? backend->position(_voice) : 0.0;
}

void SoundChannel::end() {
    if (_ended) return;
    // Taken before _ended is set, because position() returns _endPosition from then on.
    _endPosition = position();
    _ended = true;
}

void SoundChannel::stop() {
    if (_ended) return;
    end();
    if (auto backend = _backend.lock()) backend->stop(_voice);
    AudioSystem::forget(_voice);
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    // Kept even after the end, so soundTransform() returns what was last set.
    _transform = transform;
    if (_ended) return;
    if (auto backend = _backend.lock()) backend->setVolume(_voice, transform.volume, transform.pan);
}

void SoundChannel::complete() {
    if (_ended) return;
    end();
    Event event(Event::SOUND_COMPLETE);
    dispatchEvent(event);
}

} // namespace platform
