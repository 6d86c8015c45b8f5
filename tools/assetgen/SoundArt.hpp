#pragma once
// The four sound effects under "assets/Sound/": the jump blip, the scratchy
// ambient loop of the past (seamless), the springy door opening and the
// door's closing puff. Mono, 44.1 kHz, Ogg Vorbis.
//
// Their levels are set for the volumes the game plays them at (the jump at
// 2 %, the doors at 30 %, the haze at full volume, the music at 25 %): each
// file is scaled to the loudness that makes it heard at about HeardLoudness,
// so that no effect a player must hear lies more than a few dB from the music.
// `ef_soundbalance` measures the balance from the files, and
// tests/soundbalance holds it within 3 dB.

#include "tools/assetgen/AssetSink.hpp"

namespace assetgen {

class SoundArt {
public:
    static constexpr int kRate = 44100;
    // LUFS at the game's output (LoudnessMeter, GameMixer). The jump, played at
    // 2 %, comes near it only at full scale: it sets the level of the rest.
    static constexpr double HeardLoudness = -33.0;
    static void write(AssetSink& sink);
};

} // namespace assetgen
