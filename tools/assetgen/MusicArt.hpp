#pragma once
// "assets/Music/creeping suspicion.ogg": the background track, 64 seconds
// (24 bars at 90 beats a minute) in D minor that loops without a click:
// plucked creeping bass, a dark pad, a ticking clock, a heartbeat and a
// music-box melody. Stereo, 44.1 kHz. Played at the game's music volume of
// 25 % it is heard at SoundArt::HeardLoudness (integrated), the level the
// sound effects are set against.

#include "tools/assetgen/AssetSink.hpp"

namespace assetgen {

class MusicArt {
public:
    static constexpr int kRate = 44100;
    static constexpr int kBars = 24;
    static constexpr double kBeat = 60.0 / 90.0; // seconds
    static void write(AssetSink& sink);
};

} // namespace assetgen
