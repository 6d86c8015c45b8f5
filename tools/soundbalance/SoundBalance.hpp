#pragma once
// The balance of the game's sounds as a player hears them: each effect and the
// music, read from the run-time tree, played at the volume the game's players
// give them as the mixer plays it (GameMixer), measured with LoudnessMeter.
//
// The music is measured as loudness meters measure a programme (integrated,
// 400 ms blocks) and should be heard at about MusicTarget. An effect is
// measured while it sounds (100 ms blocks); the doors and the haze are in
// balance when they lie within Tolerance dB of the music. The jump, played at
// the smallest volume, is in balance when it lies no more than JumpBelowMusic
// dB under the music and stands at least StandsOut dB over the music in the
// third-octave band where it is strongest, where the ear picks it out (a tone
// is heard well under the level of a noise in its band). Nothing clips
// when no decoded file reaches full scale and every sound at once, their true
// peaks at their volumes summed, stays at or under MixCeiling.

#include "tools/assetgen/LoudnessMeter.hpp"

#include <string>
#include <vector>

namespace soundbalance {

using assetgen::LoudnessMeter;

class SoundBalance {
public:
    static constexpr double MusicTarget = -23.0;    // LUFS, integrated, as heard
    static constexpr double MusicTolerance = 1.0;   // dB either side of the target
    static constexpr double Tolerance = 3.0;        // dB either side of the music
    static constexpr double JumpBelowMusic = 8.0;   // dB under the music at most
    static constexpr double StandsOut = 2.0;        // dB over the music in its own band
    static constexpr double MixCeiling = -1.0;      // dB true peak of every sound at once

    // A sound the game plays, with the volume its player sets.
    struct Voice {
        std::string name;
        std::string path; // relative to the run-time tree
        double volume = 1.0;
    };

    struct Row {
        Voice voice;
        double gain = 1.0;            // what the mixer applies for the volume
        LoudnessMeter::Level file;    // the file as it is
        double loudness = -200.0;     // LUFS at the gain, mono effects played on both channels
        double peak = 0.0;            // true peak at the gain
        double fromMusic = 0.0;       // dB louder than the music (negative: quieter)
        double band = 0.0;            // centre (Hz) of the third-octave band where the sound is strongest
        double overMusicInBand = 0.0; // dB louder than the music in that band
    };

    struct Report {
        Row music;
        std::vector<Row> effects;
        double mixPeak = 0.0; // every true peak at once, at its gain
        bool musicOnTarget() const;
        // Every effect where it belongs against the music (see above).
        bool balanced() const;
        bool clips() const;
        bool mixUnderCeiling() const;
    };

    // The four effects of the sound-effect player and the track of the music
    // player, with their paths and volumes as those players set them.
    static std::vector<Voice> effects();
    static Voice music();
    // The name of the jump among the effects.
    static const char* jumpName();

    // Decodes an Ogg Vorbis file to interleaved floats. Throws
    // std::runtime_error naming the file when it cannot.
    static std::vector<float> decode(const std::string& path, int& channels, int& rate);

    // Reads and measures every sound (paths relative to the working folder).
    static Report measure(const Voice& music, const std::vector<Voice>& effects);

    // The report as a table, one line a sound, and a verdict.
    static std::string describe(const Report& report);

    // Raw interleaved samples as an audio device writes them (SDL's disk
    // driver writes the mixer's output so): signed 16-bit or 32-bit float,
    // little-endian. Throws std::runtime_error naming the file when it cannot
    // be read, is empty or ends inside a sample.
    enum class RawFormat { S16, F32 };
    static std::vector<float> readRaw(const std::string& path, RawFormat format);
    // The integrated loudness and true peak of a recording, as a line of text.
    // Throws std::runtime_error naming the recording when it cannot be measured:
    // not a whole number of frames, shorter than one 400 ms block, or silent.
    static std::string describeRecording(const std::string& name, const std::vector<float>& samples, int channels,
                                         int rate);
};

} // namespace soundbalance
