#pragma once
// How the game's mixer plays a sound file, for setting the files' levels: it
// scales a sound by its playback volume in whole 128ths and copies a mono sound
// to both channels of its stereo output.

#include <algorithm>
#include <cmath>

namespace assetgen {

struct GameMixer {
    static constexpr int Steps = 128;

    // The gain the mixer applies for a playback volume in [0, 1].
    static double gain(double volume) {
        return double(std::lround(std::clamp(volume, 0.0, 1.0) * Steps)) / Steps;
    }
    // How many dB louder a file is heard than it measures on its own, played at
    // `volume` (the mixer's gain, and the second channel of a mono file).
    static double heardOffset(double volume, int channels) {
        const double g = gain(volume);
        const double level = g > 0 ? 20.0 * std::log10(g) : -200.0;
        return level + (channels == 1 ? 10.0 * std::log10(2.0) : 0.0);
    }
};

} // namespace assetgen
