#pragma once
// The four sound effects under "assets/Sound/": the jump blip, the scratchy
// ambient loop of the past (seamless), the springy door opening and the
// door's closing puff. Mono, 44.1 kHz, Ogg Vorbis.
//
// Their levels are set for the volumes the game plays them at (the jump at
// 2 %, the doors at 30 %, the haze at full volume, the music at 25 %): the
// music is heard at HeardLoudness, a usual level for a game, and the doors and
// the haze are scaled to be heard as loud as it. The jump, played at 2 %,
// cannot be: it is made as loud as a file can be (a dense, bright tone at full
// scale), which leaves it a few dB under the music but clear above it in its
// own band. Peaks are held so that every sound at once stays under -1 dB true
// peak. `ef_soundbalance` measures the balance from the files, and
// tests/soundbalance holds it.

#include "tools/assetgen/AssetSink.hpp"

namespace assetgen {

class SoundArt {
public:
    static constexpr int kRate = 44100;
    // LUFS at the game's output (LoudnessMeter, GameMixer): the music's
    // integrated loudness, and the doors' while they sound.
    static constexpr double HeardLoudness = -23.0;
    static void write(AssetSink& sink);
};

} // namespace assetgen
