/*
 * Loads a clip through the installed audio back end and starts voices on it, wrapping each voice
 * in a SoundChannel that is handed to AudioSystem::track.
 */
#include "platform/Sound.hpp"

#include "platform/AudioSystem.hpp"

namespace platform {

std::shared_ptr<Sound> Sound::fromFile(const std::string& path, bool music) {
    auto backend = AudioSystem::backend();
    auto clip = music ? backend->loadStream(path) : backend->load(path);
    if (!clip) return nullptr;
    return std::make_shared<Sound>(path, std::move(clip), backend);
}

Sound::Sound(std::string path, std::shared_ptr<AudioClip> clip, std::weak_ptr<AudioBackend> backend)
    : _path(std::move(path)), _clip(std::move(clip)), _backend(std::move(backend)) {}

std::shared_ptr<SoundChannel> Sound::play(double startTimeMs, int loops, const SoundTransform* transform) {
    auto backend = _backend.lock();
    // The back end is held weakly: a sound whose back end was destroyed, or was replaced by
    // another installed one, plays nothing.
    if (!backend || backend != AudioSystem::installed()) return nullptr;
    SoundTransform t = transform ? *transform : SoundTransform{};
    AudioBackend::Voice voice = backend->play(*_clip, startTimeMs, loops, t.volume, t.pan);
    if (voice == 0) return nullptr;
    auto channel = std::make_shared<SoundChannel>(backend, voice, t);
    AudioSystem::track(channel);
    return channel;
}

} // namespace platform
