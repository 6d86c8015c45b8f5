#include "tools/assetgen/LoudnessMeter.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace assetgen {

namespace {

// A second-order section, direct form I.
struct Section {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K weighting at any sample rate, from their analogue
// prototypes (shelf: +4 dB above about 1.7 kHz; high-pass at about 38 Hz).
Section shelf(int rate) {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Section highPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufs(double power) { return power > 0 ? -0.691 + 10.0 * std::log10(power) : -200.0; }

// The interpolation between samples: a windowed sinc reaching kReach samples
// either side, one set of weights for each point a quarter, a half and three
// quarters of the way to the next sample (the samples themselves stand as
// they are). Each set sums to 1, so a steady value passes unchanged.
constexpr int kReach = 6;

struct Interpolator {
    double weights[LoudnessMeter::Oversampling][2 * kReach];
    Interpolator() {
        for (int p = 1; p < LoudnessMeter::Oversampling; ++p) {
            double sum = 0;
            for (int k = -kReach + 1; k <= kReach; ++k) {
                // The distance from sample m + k to the point m + p / Oversampling.
                const double u = k - double(p) / LoudnessMeter::Oversampling;
                const double sinc = std::sin(std::numbers::pi * u) / (std::numbers::pi * u);
                const double window = 0.5 * (1.0 + std::cos(std::numbers::pi * u / kReach));
                sum += weights[p][k + kReach - 1] = sinc * window;
            }
            for (double& w : weights[p]) w /= sum;
        }
    }
};

} // namespace

double LoudnessMeter::decibels(double ratio) { return ratio > 0 ? 20.0 * std::log10(ratio) : -200.0; }

double LoudnessMeter::truePeak(const std::vector<float>& samples, int channels) {
    if (channels <= 0) return 0.0;
    static const Interpolator interpolator;
    const auto stride = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / stride;
    double peak = 0.0;
    for (std::size_t ch = 0; ch < stride; ++ch) {
        // Sample m + k of this channel, silence beyond the ends.
        auto at = [&](std::size_t m, int k) -> double {
            const auto i = static_cast<std::ptrdiff_t>(m) + k;
            return i < 0 || i >= static_cast<std::ptrdiff_t>(frames) ? 0.0 : samples[std::size_t(i) * stride + ch];
        };
        for (std::size_t m = 0; m < frames; ++m) {
            peak = std::max(peak, std::fabs(at(m, 0)));
            for (int p = 1; p < Oversampling; ++p) {
                double v = 0.0;
                for (int k = -kReach + 1; k <= kReach; ++k) v += interpolator.weights[p][k + kReach - 1] * at(m, k);
                peak = std::max(peak, std::fabs(v));
            }
        }
    }
    return peak;
}

LoudnessMeter::Level LoudnessMeter::measure(const std::vector<float>& samples, int channels, int rate,
                                            double blockSeconds) {
    Level level;
    if (channels <= 0 || rate <= 0) return level;
    level.truePeak = truePeak(samples, channels);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    if (frames == 0) return level;

    // Weighted power of each frame, summed over the channels.
    std::vector<double> power(frames, 0.0);
    for (int ch = 0; ch < channels; ++ch) {
        Section a = shelf(rate), b = highPass(rate);
        for (std::size_t i = 0; i < frames; ++i) {
            const float v = samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)];
            level.peak = std::max(level.peak, static_cast<double>(std::fabs(v)));
            const double w = b.process(a.process(v));
            power[i] += w * w;
        }
    }

    // Mean power of each block (the last one ends with the sound).
    const std::size_t block = std::max<std::size_t>(1, static_cast<std::size_t>(blockSeconds * rate + 0.5));
    const std::size_t hop = std::max<std::size_t>(1, block / 4);
    std::vector<double> sums(frames + 1, 0.0);
    for (std::size_t i = 0; i < frames; ++i) sums[i + 1] = sums[i] + power[i];
    std::vector<double> blocks;
    for (std::size_t start = 0;; start += hop) {
        const std::size_t end = std::min(frames, start + block);
        const std::size_t from = end - std::min(block, end);
        blocks.push_back((sums[end] - sums[from]) / static_cast<double>(std::min(block, frames)));
        if (end == frames) break;
    }

    // Gating: first the absolute gate, then the relative one.
    auto meanOver = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : blocks)
            if (lufs(p) > gate) {
                sum += p;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double absolute = meanOver(AbsoluteGate);
    if (absolute <= 0) return level;
    level.loudness = lufs(meanOver(lufs(absolute) + RelativeGate));
    return level;
}

} // namespace assetgen
