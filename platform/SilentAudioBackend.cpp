/*
 * Simulates playback with no device. load makes clips whose length comes from setLength, play
 * records each call and keeps a state per voice, and time moves only when advance is called.
 * Voices that end through advance or finish queue in a list that takeFinished hands over and
 * empties. Stopped voices stay in the map, so position and volume still answer for them.
 */
#include "platform/SilentAudioBackend.hpp"

#include <algorithm>

namespace platform {

namespace {

class SilentClip final : public AudioClip {
public:
    SilentClip(std::string path, double length) : _path(std::move(path)), _length(length) {}
    double lengthMs() const override { return _length; }
    const std::string& path() const { return _path; }

private:
    std::string _path;
    double _length;
};

} // namespace

std::shared_ptr<AudioClip> SilentAudioBackend::load(const std::string& path) {
    auto it = _lengths.find(path);
    // A path never given to setLength gets length 0, which advance treats as unknown: such a voice
    // moves on but never ends on its own.
    return std::make_shared<SilentClip>(path, it == _lengths.end() ? 0.0 : it->second);
}

AudioBackend::Voice SilentAudioBackend::play(const AudioClip& clip, double startMs, int loops, double vol, double) {
    auto* silent = dynamic_cast<const SilentClip*>(&clip);
    // Only clips this back end made can play. 0 means no voice, since voice numbering starts at 1.
    if (!silent) return 0;
    Voice voice = _nextVoice++;
    Playing p;
    p.lengthMs = silent->lengthMs();
    p.positionMs = std::max(0.0, startMs);
    p.loopsLeft = std::max(0, loops);
    p.volume = vol;
    _voices[voice] = p;
    // The record keeps startMs and loops as they were passed, before the clamping above.
    _plays.push_back({silent->path(), startMs, loops, vol, voice});
    return voice;
}

void SilentAudioBackend::stop(Voice voice) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.playing = false;
}

void SilentAudioBackend::setVolume(Voice voice, double vol, double) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.volume = vol;
}

double SilentAudioBackend::position(Voice voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0 : it->second.positionMs;
}

std::vector<AudioBackend::Voice> SilentAudioBackend::takeFinished() {
    std::vector<Voice> out;
    out.swap(_finished);
    return out;
}

void SilentAudioBackend::setLength(const std::string& path, double ms) { _lengths[path] = ms; }

void SilentAudioBackend::advance(double ms) {
    for (auto& [voice, p] : _voices) {
        if (!p.playing) continue;
        p.positionMs += ms;
        if (p.lengthMs <= 0) continue;
        // Example: length 1000, one loop left, position 0. advance(2500) gives 2500, then 1500
        // with no loops left, so the position is pinned at 1000 and the voice finishes.
        while (p.positionMs >= p.lengthMs && p.loopsLeft > 0) {
            p.positionMs -= p.lengthMs;
            --p.loopsLeft;
        }
        if (p.positionMs >= p.lengthMs) {
            p.positionMs = p.lengthMs;
            p.playing = false;
            _finished.push_back(voice);
        }
    }
}

void SilentAudioBackend::finish(Voice voice) {
    auto it = _voices.find(voice);
    // A stopped or already finished voice is not reported a second time.
    if (it == _voices.end() || !it->second.playing) return;
    it->second.playing = false;
    if (it->second.lengthMs > 0) it->second.positionMs = it->second.lengthMs;
    _finished.push_back(voice);
}

bool SilentAudioBackend::isPlaying(Voice voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && it->second.playing;
}

double SilentAudioBackend::volume(Voice voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0 : it->second.volume;
}

int SilentAudioBackend::playingCount() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const auto& entry) { return entry.second.playing; }));
}

} // namespace platform
