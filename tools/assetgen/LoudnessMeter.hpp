#pragma once
// How loud a sound is while it sounds: its gated loudness, as a listener hears
// it, its sample peak and its true peak. The samples are weighted as the ear
// weights them (the K weighting of loudness meters: a high shelf of about
// +4 dB above 2 kHz and a high-pass under 40 Hz), the weighted power is taken
// in blocks overlapping by 75 %, and the blocks quieter than -70 LUFS or more
// than 10 LU under the mean of the others are left out.
//
// Two block lengths serve: 400 ms blocks give the integrated loudness of
// loudness meters, for music and for a whole mix; 100 ms blocks measure a
// short effect while it sounds, so the silence before and after a 0.2 s
// effect, and the tail of its decay, do not dilute its level.
//
// Loudness is in LUFS: -0.691 + 10 log10 of the weighted power summed over the
// channels (a full-scale 1 kHz sine on one channel reads about -3 LUFS).
// The true peak is the largest magnitude of the signal between its samples as
// well, read from the samples interpolated to four times their rate: what a
// converter (or a resampler) makes of them. A full-scale sine at a quarter of
// the sample rate, sampled 45 degrees off its crests, has a sample peak of
// 0.71 and a true peak of 1.

#include <vector>

namespace assetgen {

class LoudnessMeter {
public:
    struct Level {
        double loudness = -200.0; // LUFS; -200 for silence
        double peak = 0.0;        // largest sample magnitude (1 = full scale)
        double truePeak = 0.0;    // largest magnitude between the samples too (1 = full scale)
    };

    static constexpr double IntegratedBlockSeconds = 0.4;
    static constexpr double EffectBlockSeconds = 0.1;
    static constexpr double AbsoluteGate = -70.0; // LUFS
    static constexpr double RelativeGate = -10.0; // LU under the mean of the blocks over the absolute gate
    static constexpr int Oversampling = 4;        // for the true peak

    // `samples` are interleaved frames of `channels` values at `rate` frames a
    // second. A sound shorter than one block is measured as one block.
    static Level measure(const std::vector<float>& samples, int channels, int rate,
                         double blockSeconds = EffectBlockSeconds);

    // The integrated loudness of music or a mix (400 ms blocks).
    static Level integrated(const std::vector<float>& samples, int channels, int rate) {
        return measure(samples, channels, rate, IntegratedBlockSeconds);
    }

    // The true peak alone: the largest magnitude of the samples of every
    // channel interpolated to Oversampling times their rate (never under the
    // sample peak).
    static double truePeak(const std::vector<float>& samples, int channels);

    // Decibels of an amplitude ratio; -200 for 0.
    static double decibels(double ratio);
};

} // namespace assetgen
