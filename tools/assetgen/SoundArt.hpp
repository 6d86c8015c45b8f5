#pragma once
// The four sound effects under "assets/Sound/": the jump blip, the scratchy
// ambient loop of the past (seamless), the springy door opening and the
// door's closing puff. Mono, 44.1 kHz, Ogg Vorbis.

#include "tools/assetgen/AssetSink.hpp"

namespace assetgen {

class SoundArt {
public:
    static constexpr int kRate = 44100;
    static void write(AssetSink& sink);
};

} // namespace assetgen
