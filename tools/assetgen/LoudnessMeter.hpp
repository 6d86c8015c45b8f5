#pragma once
// How loud a sound is while it sounds: its gated loudness, as a listener hears
// it, and its sample peak. The samples are weighted as the ear weights them
// (the K weighting of loudness meters: a high shelf of about +4 dB above 2 kHz
// and a high-pass under 40 Hz), the weighted power is taken in blocks of
// 100 ms overlapping by 75 %, and the blocks quieter than -70 LUFS or more than
// 10 LU under the mean of the others are left out, so the silence before and
// after a short effect, and the tail of its decay, do not dilute its level.
// The same measure serves a 0.2 s effect and a minute of music.
//
// Loudness is in LUFS: -0.691 + 10 log10 of the weighted power summed over the
// channels (a full-scale 1 kHz sine on one channel reads about -3 LUFS).

#include <vector>

namespace assetgen {

class LoudnessMeter {
public:
    struct Level {
        double loudness = -200.0; // LUFS; -200 for silence
        double peak = 0.0;        // largest sample magnitude (1 = full scale)
    };

    static constexpr double BlockSeconds = 0.1;
    static constexpr double AbsoluteGate = -70.0; // LUFS
    static constexpr double RelativeGate = -10.0; // LU under the mean of the blocks over the absolute gate

    // `samples` are interleaved frames of `channels` values at `rate` frames a
    // second. A sound shorter than one block is measured as one block.
    static Level measure(const std::vector<float>& samples, int channels, int rate);

    // Decibels of an amplitude ratio; -200 for 0.
    static double decibels(double ratio);
};

} // namespace assetgen
