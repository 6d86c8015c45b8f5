/*
 * Renders deterministic sound into float buffers. Each voice (tone, pluck, bell, pad, noiseHit)
 * works out its own samples and adds them through add(), which drops or wraps writes past the end.
 * The level stages act on finished buffers: normaliseLoudness scales once from a measurement,
 * limit applies a look-ahead gain that holds peaks under a ceiling, and limitToLoudness searches
 * for the pre-gain at which the limited buffer meets a target loudness, re-running limit on a copy
 * of the original for each try. loopEcho and interleave finish buffers for looping or stereo use.
 */
#include "tools/assetgen/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "tools/assetgen/Biquad.hpp"
#include "tools/assetgen/LoudnessMeter.hpp"
#include "tools/assetgen/Random.hpp"

namespace assetgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Attack/release envelope over a note of n samples.
double envelope(std::size_t i, std::size_t n, std::size_t attack, std::size_t release) {
    double e = 1.0;
    // The attack is a linear rise from 0 at the first sample, reaching 1 at sample `attack`; a
    // zero attack leaves the start at full level.
    if (attack > 0 && i < attack) e = double(i) / double(attack);
    // The release is a linear fall over the last `release` samples, and the lower of attack and
    // release wins where they overlap. For example, n = 100, release = 10 and i = 95 give (100 −
    // 95) / 10 = 0.5.
    if (release > 0 && i + release > n) e = std::min(e, double(n - i) / double(release));
    return e;
}

} // namespace

// Equal temperament: each semitone multiplies by 2^(1/12), so midi 81 is 880 Hz and midi 57 is 220
// Hz.
double Synth::noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double Synth::wave(Wave w, double p) {
    switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    // The triangle starts at −1 at p = 0, peaks at +1 at p = 0.5 and is back at −1 as p reaches 1.
    case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    // The saw ramps from −1 at p = 0 towards +1 just before the wrap.
    case Wave::Saw: return 2.0 * p - 1.0;
    }
    // No listed Wave reaches this line; any other value gives silence.
    return 0.0;
}

void Synth::add(std::vector<float>& buf, std::size_t index, double v, bool loop) {
    // An empty buffer takes nothing, which also keeps the modulo below from dividing by zero.
    if (buf.empty()) return;
    if (index >= buf.size()) {
        // Past the end, a write to a non-looping buffer is dropped, while a looping one wraps by
        // modulo. A note longer than the loop therefore lays over itself more than once.
        if (!loop) return;
        index %= buf.size();
    }
    buf[index] += float(v);
}

void Synth::tone(std::vector<float>& buf, double start, double length, double f0, double f1, Wave w,
                 double attack, double release, double gain, bool loop) const {
    // Times in seconds become sample counts rounded to the nearest sample, so start positions of
    // notes snap to whole samples.
    const std::size_t n = samples(length), s0 = samples(start);
    const std::size_t a = samples(attack), r = samples(release);
    // Exponential glide: the frequency is multiplied by the same ratio every sample.
    const double ratio = std::pow(f1 / f0, 1.0 / double(std::max<std::size_t>(1, n)));
    double phase = 0.0, f = f0;
    for (std::size_t i = 0; i < n; ++i) {
        // The phase advances before it is sampled, so the first sample sits at phase f0 / rate
        // rather than 0. The floor keeps the phase in [0, 1) as wave() expects.
        phase += f / _rate;
        f *= ratio;
        phase -= std::floor(phase);
        add(buf, s0 + i, wave(w, phase) * gain * envelope(i, n, a, r), loop);
    }
}

void Synth::pluck(std::vector<float>& buf, double start, double length, double hz, double gain, double brightness,
                  std::uint32_t seed, bool loop) const {
    // The Karplus-Strong delay line is one period long, rounded to whole samples and at least 2.
    // For example, 44100 / 220 Hz = 200.45 gives 200 samples, so the pitch heard is rate / period,
    // not exactly hz.
    const std::size_t period = std::max<std::size_t>(2, std::size_t(_rate / hz + 0.5));
    std::vector<double> line(period);
    Random rng(seed);
    for (auto& v : line) v = rng.signedUnit();
    // Soften the excitation for a rounder, pizzicato-like attack.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 1; i < period; ++i) line[i] = line[i] * brightness + line[i - 1] * (1.0 - brightness);
    // Attack (2 ms) and release (50 ms) are fixed here, unlike tone().
    const std::size_t n = samples(length), s0 = samples(start), r = samples(0.05), a = samples(0.002);
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (k + 1) % period;
        const double out = line[k];
        // Averaging each sample with its neighbour, scaled by 0.996, takes energy and high
        // frequencies out on every trip round the line, so the string decays and mellows.
        line[k] = 0.996 * 0.5 * (line[k] + line[next]);
        k = next;
        add(buf, s0 + i, out * gain * envelope(i, n, a, r), loop);
    }
}

void Synth::bell(std::vector<float>& buf, double start, double length, double hz, double gain, bool loop) const {
    // Partial p sounds at hz × ratios[p], starts at levels[p] and decays as exp(−decays[p] × t)
    // with t in seconds. Higher partials therefore die faster, leaving the fundamental.
    static const double ratios[] = {1.0, 2.0, 3.01, 4.17};
    static const double levels[] = {1.0, 0.45, 0.2, 0.12};
    static const double decays[] = {1.6, 3.0, 5.0, 8.0};
    const std::size_t n = samples(length), s0 = samples(start), a = samples(0.004), r = samples(0.08);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / _rate;
        double v = 0.0;
        for (int p = 0; p < 4; ++p) v += levels[p] * std::exp(-decays[p] * t) * std::sin(kTwoPi * hz * ratios[p] * t);
        add(buf, s0 + i, v * gain * envelope(i, n, a, r), loop);
    }
}

void Synth::pad(std::vector<float>& buf, double start, double length, double hz, double gain, double cutoff,
                bool loop) const {
    static const double detune[] = {-0.09, 0.0, 0.11};
    const std::size_t n = samples(length), s0 = samples(start);
    // The attack is 1.2 s or 40 % of the note, whichever is shorter, and the release is 1.5 s or
    // half the note. A 2 s pad gets a 0.8 s attack and a 1.0 s release.
    const std::size_t a = samples(std::min(1.2, length * 0.4)), r = samples(std::min(1.5, length * 0.5));
    Biquad lp(Biquad::Kind::LowPass, cutoff, 0.7, _rate);
    // The staggered start phases keep the three saws from resetting together on the first sample.
    double phases[3] = {0.0, 0.31, 0.67};
    double steps[3];
    // The detune is in semitones: the outer saws sit 0.09 below and 0.11 above the note, so they
    // beat slowly against the centre.
    for (int k = 0; k < 3; ++k) steps[k] = hz * std::pow(2.0, detune[k] / 12.0) / _rate;
    for (std::size_t i = 0; i < n; ++i) {
        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            phases[k] += steps[k];
            phases[k] -= std::floor(phases[k]);
            v += wave(Wave::Saw, phases[k]);
        }
        // Dividing the three summed saws by 3 keeps the filter input within [−1, 1].
        add(buf, s0 + i, lp.process(v / 3.0) * gain * envelope(i, n, a, r), loop);
    }
}

void Synth::noiseHit(std::vector<float>& buf, double start, double length, double centre, double q, double gain,
                     std::uint32_t seed, bool loop) const {
    Random rng(seed);
    Biquad bp(Biquad::Kind::BandPass, centre, q, _rate);
    const std::size_t n = samples(length), s0 = samples(start);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / double(n);
        // The burst starts at full gain with no attack and falls as (1 − t)³, reaching 0.125
        // halfway through.
        const double e = std::pow(1.0 - t, 3.0);
        add(buf, s0 + i, bp.process(rng.signedUnit()) * gain * e, loop);
    }
}

void Synth::mixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t offset, double gain,
                    bool loop) {
    // src[i] lands at dst[offset + i], scaled by gain and dropped or wrapped by add() past dst's
    // end.
    for (std::size_t i = 0; i < src.size(); ++i) add(dst, offset + i, src[i] * gain, loop);
}

double Synth::normaliseLoudness(std::vector<float>& buf, int channels, double loudness, double ceiling,
                                double blockSeconds) const {
    const LoudnessMeter::Level level = LoudnessMeter::measure(buf, channels, _rate, blockSeconds);
    // A buffer with no peak is left untouched, which also keeps the division below from reaching
    // zero.
    if (level.truePeak <= 0.0) return level.loudness;
    // The factor is the smaller of the gain that reaches the target and the gain that brings the
    // true peak to the ceiling. For example, −30 LUFS against a −23 target asks ×2.24, but a true
    // peak of 0.6 under a ceiling of 0.89 allows only ×1.48.
    const double k = std::min(std::pow(10.0, (loudness - level.loudness) / 20.0), ceiling / level.truePeak);
    for (float& v : buf) v = float(v * k);
    // The loudness returned is worked out from the applied gain; the buffer is not measured again.
    return level.loudness + 20.0 * std::log10(k);
}

void Synth::limit(std::vector<float>& buf, int channels, double ceiling, double attack, double release,
                  bool loop) const {
    // A buffer with no channels or no positive ceiling is left as it is.
    if (channels <= 0 || ceiling <= 0.0) return;
    const auto stride = static_cast<std::size_t>(channels);
    const std::size_t n = buf.size() / stride;
    if (n == 0) return;
    // A looping buffer is worked three times round; the middle round, which
    // both follows and leads into a whole round, is the one kept.
    const std::size_t rounds = loop ? 3 : 1, total = n * rounds, kept = loop ? n : 0;
    // The gain each frame needs.
    std::vector<double> need(n, 1.0);
    // need[i] is the smallest ceiling / |sample| over the frame's channels, or 1 if every channel
    // is within the ceiling. A sample of 1.2 under a ceiling of 0.9 needs 0.75.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < stride; ++c) {
            const double v = std::fabs(buf[i * stride + c]);
            if (v * need[i] > ceiling) need[i] = ceiling / v;
        }
    const std::size_t ahead = std::max<std::size_t>(1, samples(attack));
    // Frames past the last round read as needing no cut, so a non-looping buffer sees no peak
    // beyond its end. The modulo makes every round repeat the one buffer.
    auto needAt = [&](std::size_t j) { return j < total ? need[j % n] : 1.0; };
    // The least need over the next `ahead` frames (a sliding minimum), then a
    // release that climbs back towards 1.
    std::vector<double> held(total);
    std::deque<std::size_t> window; // frames in view, their needs rising
    std::size_t next = 0;
    // climb is the fraction of the gap to 1 closed each frame. After `release` seconds about 37 %
    // of the gap is left.
    const double climb = 1.0 - std::exp(-1.0 / std::max(1.0, release * _rate));
    double last = 1.0;
    for (std::size_t i = 0; i < total; ++i) {
        // The window takes in frames up to i + ahead, so it spans ahead + 1 frames.
        for (; next <= i + ahead; ++next) {
            while (!window.empty() && needAt(window.back()) >= needAt(next)) window.pop_back();
            window.push_back(next);
        }
        while (window.front() < i) window.pop_front();
        // The gain drops at once to the window's minimum but rises only by `climb` towards 1 each
        // frame.
        last = std::min(needAt(window.front()), last + (1.0 - last) * climb);
        held[i] = last;
    }
    // Averaged over the `ahead` frames before: every frame averaged holds the
    // need of the frame at the end, so the smooth gain never exceeds it.
    double sum = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        sum += held[i];
        if (i >= ahead) sum -= held[i - ahead];
        // In a loop only the middle round is written back; for a single round kept is 0 and every
        // frame is written.
        if (i < kept || i >= kept + n) continue;
        // The first frames are averaged over the i + 1 values held so far rather than a full
        // `ahead`.
        const double gain = sum / double(std::min(i + 1, ahead));
        for (std::size_t c = 0; c < stride; ++c) buf[(i - kept) * stride + c] = float(buf[(i - kept) * stride + c] * gain);
    }
}

double Synth::limitToLoudness(std::vector<float>& buf, int channels, double loudness, double ceiling, double attack,
                              double release, bool loop, double blockSeconds) const {
    // Each try scales this copy, so no try builds on the limiting of the one before.
    const std::vector<float> original = buf;
    const double start = LoudnessMeter::measure(buf, channels, _rate, blockSeconds).loudness;
    // A buffer at or under the meter's absolute gate is returned unchanged with its measurement.
    if (start <= LoudnessMeter::AbsoluteGate) return start;
    // The loudness the original reaches, gained by `gain` dB and limited: it
    // grows with the gain, never faster. Found by secant steps from the plain
    // gain, each trying the gain on the original afresh.
    auto tryGain = [&](double gain) {
        const float k = float(std::pow(10.0, gain / 20.0));
        for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = original[i] * k;
        limit(buf, channels, ceiling, attack, release, loop);
        return LoudnessMeter::measure(buf, channels, _rate, blockSeconds).loudness;
    };
    // The first try is the plain gain gap. For example, starting at −30 with a target of −23 gives
    // g0 = 7 dB; if limiting holds that to −24.5, the second try is g1 = 8.5 dB.
    double g0 = loudness - start, r0 = tryGain(g0);
    if (std::fabs(r0 - loudness) <= 0.02) return r0;
    double g1 = g0 + (loudness - r0), r1 = tryGain(g1);
    // Up to eight secant steps follow the two first tries. The search stops within 0.02 dB, or
    // when two tries measure the same, since the slope would then divide by zero. The buffer keeps
    // the last try.
    for (int step = 0; step < 8 && std::fabs(r1 - loudness) > 0.02 && r1 != r0; ++step) {
        // Never more than 12 dB at a step: the limiter gives way ever more slowly.
        const double next = g1 + std::clamp((loudness - r1) * (g1 - g0) / (r1 - r0), -12.0, 12.0);
        g0 = g1;
        r0 = r1;
        g1 = next;
        r1 = tryGain(g1);
    }
    return r1;
}

void Synth::loopEcho(std::vector<float>& buf, double delaySeconds, double feedback, double mix) const {
    // The delay is at least one sample; a buffer no longer than the delay gets no echo.
    const std::size_t d = std::max<std::size_t>(1, samples(delaySeconds));
    if (buf.size() <= d) return;
    std::vector<float> wet(buf.size(), 0.0f);
    // Two passes round the loop: the second starts with the echoes of the end.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < buf.size(); ++i) {
            // j is the sample d earlier, wrapping back over the start to the end of the buffer.
            const std::size_t j = (i + buf.size() - d) % buf.size();
            // Each echo is the dry sample plus the echo already there, scaled by feedback, so
            // repeats fall by feedback each time. In the first pass the echoes of the end are
            // still zero at the start; the second pass fills them in.
            wet[i] = float((buf[j] + wet[j]) * feedback);
        }
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += float(wet[i] * mix);
}

std::vector<float> Synth::interleave(const std::vector<float>& left, const std::vector<float>& right) {
    // The longer input is cut to the shorter one's length.
    const std::size_t n = std::min(left.size(), right.size());
    std::vector<float> out(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}

} // namespace assetgen
