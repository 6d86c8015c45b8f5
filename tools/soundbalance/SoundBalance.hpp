#pragma once
// The balance of the game's sounds as a player hears them: each effect and the
// music, read from the run-time tree, played at the volume the game's players
// give them as the mixer plays it (GameMixer), measured with LoudnessMeter. An
// effect is in balance when its loudness lies within Tolerance dB of the
// music's; nothing clips when no file reaches full scale and the loudest
// moment of all of them at once (their peaks summed) stays under it.

#include "tools/assetgen/LoudnessMeter.hpp"

#include <string>
#include <vector>

namespace soundbalance {

using assetgen::LoudnessMeter;

class SoundBalance {
public:
    static constexpr double Tolerance = 3.0; // dB either side of the music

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
        double peak = 0.0;            // at the gain
        double fromMusic = 0.0;       // dB louder than the music (negative: quieter)
    };

    struct Report {
        Row music;
        std::vector<Row> effects;
        double mixPeak = 0.0; // every peak at once, at its gain
        bool balanced() const;
        bool clips() const;
    };

    // The four effects of the sound-effect player and the track of the music
    // player, with their paths and volumes as those players set them.
    static std::vector<Voice> effects();
    static Voice music();

    // Decodes an Ogg Vorbis file to interleaved floats. Throws
    // std::runtime_error naming the file when it cannot.
    static std::vector<float> decode(const std::string& path, int& channels, int& rate);

    // Reads and measures every sound (paths relative to the working folder).
    static Report measure(const Voice& music, const std::vector<Voice>& effects);

    // The report as a table, one line a sound, and a verdict.
    static std::string describe(const Report& report);
};

} // namespace soundbalance
