#pragma once
// Audio back end without a device: used when no audio device opens (the game goes on
// silently) and by tests, which drive its time by hand and read what was played.
// Voices never end on their own unless advance() moves them past a known clip length.

#include "platform/AudioBackend.hpp"

#include <map>

namespace platform {

class SilentAudioBackend final : public AudioBackend {
public:
    // One call of play(), in call order.
    struct PlayRecord {
        std::string path;
        double startMs = 0;
        int loops = 0;
        double volume = 1;
        Voice voice = 0;
    };

    std::shared_ptr<AudioClip> load(const std::string& path) override;
    Voice play(const AudioClip& clip, double startMs, int loops, double volume, double pan) override;
    void stop(Voice voice) override;
    void setVolume(Voice voice, double volume, double pan) override;
    double position(Voice voice) const override;
    std::vector<Voice> takeFinished() override;

    // Clips loaded from this path afterwards report this length (milliseconds).
    void setLength(const std::string& path, double ms);
    // Moves every playing voice ahead; a voice of known length that reaches its end
    // (after its repeats) finishes.
    void advance(double ms);
    // Ends a voice as if it had played to its end.
    void finish(Voice voice);

    const std::vector<PlayRecord>& plays() const { return _plays; }
    bool isPlaying(Voice voice) const;
    double volume(Voice voice) const;
    // Voices currently playing.
    int playingCount() const;

private:
    struct Playing {
        double lengthMs = 0;
        double positionMs = 0;
        int loopsLeft = 0;
        double volume = 1;
        bool playing = true;
    };

    std::map<std::string, double> _lengths;
    std::map<Voice, Playing> _voices;
    std::vector<PlayRecord> _plays;
    std::vector<Voice> _finished;
    Voice _nextVoice = 1;
};

} // namespace platform
