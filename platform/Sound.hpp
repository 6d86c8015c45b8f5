#pragma once
// A loaded sound effect or music track, played through the installed audio back end
// (AudioSystem). Sounds are shared: the asset registry caches them by path.

#include "platform/AudioBackend.hpp"
#include "platform/SoundChannel.hpp"

#include <memory>
#include <string>

namespace platform {

class Sound {
public:
    // Loads a sound file through the installed back end; a music track is streamed
    // (decoded while it plays) where the back end can. Null (after a trace) when the
    // file is missing or cannot be decoded.
    static std::shared_ptr<Sound> fromFile(const std::string& path, bool music = false);

    Sound(std::string path, std::shared_ptr<AudioClip> clip, std::weak_ptr<AudioBackend> backend);

    // Starts the sound at startTimeMs milliseconds, repeating it `loops` more times, with
    // the transform's volume (full volume without one). Null when nothing can play: the
    // back end it was loaded on is no longer installed, or no mixer channel is free.
    std::shared_ptr<SoundChannel> play(double startTimeMs = 0, int loops = 0,
                                       const SoundTransform* transform = nullptr);

    // Milliseconds; 0 when unknown.
    double length() const { return _clip->lengthMs(); }
    const std::string& path() const { return _path; }

private:
    std::string _path;
    std::shared_ptr<AudioClip> _clip;
    std::weak_ptr<AudioBackend> _backend;
};

} // namespace platform
