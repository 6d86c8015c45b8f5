#pragma once
// Audio back end on SDL_mixer. A sound is decoded (SoundDecoder) into a chunk at the mixer's format,
// so it can start at a position, on its own channel. A music track (loadStream) is
// streamed instead: opening it only reads its header, the mixer decodes it while it
// plays, and one track plays at a time (playing another stops the one before; it is
// not panned; its repeats start at the beginning). A track that its decoder refuses
// as it starts (it sets itself up only then) is named in the log once and stays silent.
// A track with gaps in its pages (pages damaged or missing) is named in the log as it
// is opened and plays on past them.
// SDL_mixer reports a finished channel or track on its audio thread; that report only
// goes into a locked queue, which takeFinished() empties on the main thread.
// One instance at a time (the mixer is process-wide).

#include "platform/AudioBackend.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

struct Mix_Chunk;

namespace platform {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device. Throws std::runtime_error with SDL's reason when
    // no device opens (the caller then goes on silently).
    SdlAudioBackend();
    // Halts every channel, frees every chunk still loaded, closes the device.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Largest sound file read: a longer one (or anything but a regular file, such as a
    // link to a device) is refused with a trace before decoding.
    static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;
    // Longest sound effect decoded (an Ogg Vorbis or WAV file): 20 s is 3.5 MB at the
    // mixer's 44.1 kHz stereo; the game's longest effect, the loop of the past, lasts 8 s.
    // A longer one is refused, with a trace naming it, before more than that is decoded.
    static constexpr double MaxEffectSeconds = 20;
    // Longest music track opened, as its header declares it: an hour (the game's music
    // lasts 64 s). A track is held to the bounds a sound effect's headers are held to
    // (SoundDecoder::refusal) before the mixer opens it, and only Ogg Vorbis and WAV
    // tracks are opened, each by its own decoder.
    static constexpr double MaxMusicSeconds = 3600;

    std::shared_ptr<AudioClip> load(const std::string& path) override;
    // The whole encoded file (at most MaxFileBytes) stays in memory while the track lives.
    std::shared_ptr<AudioClip> loadStream(const std::string& path) override;
    Voice play(const AudioClip& clip, double startMs, int loops, double volume, double pan) override;
    void stop(Voice voice) override;
    void setVolume(Voice voice, double volume, double pan) override;
    double position(Voice voice) const override;
    std::vector<Voice> takeFinished() override;

private:
    struct Slot;
    class Clip;

    std::shared_ptr<Clip> keep(std::shared_ptr<Clip> clip);
    Voice playStream(const Clip& clip, double startMs, int loops, double volume);
    Slot* findSlot(Voice voice);
    const Slot* findSlot(Voice voice) const;
    void releaseSlot(int channel);
    // Takes the mixer's finished channels: frees them, keeps the voices that ended.
    void reap();
    double bytesPerMs() const;

    std::vector<Slot> _slots;                  // indexed by mixer channel; the track's last
    std::vector<std::weak_ptr<Clip>> _clips;   // freed at close, before the device goes
    std::vector<Voice> _ended;                 // played to their end, not yet taken
    std::map<Voice, double> _endPositions;     // of the voices ended lately
    std::set<std::string> _unplayable;         // tracks the mixer would not start, named once
    Voice _nextVoice = 1;
    int _frequency = 0;
    int _channels = 0;
    int _bytesPerSample = 2;
};

} // namespace platform
