#pragma once
// Building blocks of the sound synthesis: oscillators, envelopes, a plucked
// string and a bell, mixed into mono float buffers at one sample rate.
// Everything is deterministic; noise comes from a seeded Random.
//
// A "loop" buffer wraps: writes past its end continue at its start, so notes
// that ring over the end of a looping track fade in under its beginning and
// the loop has no seam.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/assetgen/LoudnessMeter.hpp"

namespace assetgen {

class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Saw };

    explicit Synth(int sampleRate) : _rate(sampleRate) {}
    int rate() const { return _rate; }
    std::size_t samples(double seconds) const { return std::size_t(seconds * _rate + 0.5); }

    // Frequency of a MIDI note number (69 = A4 = 440 Hz).
    static double noteHz(double midi);
    // One period-normalised sample of a wave at phase p in [0, 1).
    static double wave(Wave w, double p);

    // Adds a tone into buf at start (seconds): frequency glides exponentially
    // from f0 to f1, attack/decay envelope (seconds), peak gain. Wraps when loop.
    void tone(std::vector<float>& buf, double start, double length, double f0, double f1, Wave w,
              double attack, double release, double gain, bool loop = false) const;
    // Karplus-Strong plucked string.
    void pluck(std::vector<float>& buf, double start, double length, double hz, double gain, double brightness,
               std::uint32_t seed, bool loop = false) const;
    // Bell / celesta: a few inharmonic sine partials with exponential decay.
    void bell(std::vector<float>& buf, double start, double length, double hz, double gain, bool loop = false) const;
    // Pad: detuned saws through a low-pass, slow attack and release.
    void pad(std::vector<float>& buf, double start, double length, double hz, double gain, double cutoff,
             bool loop = false) const;
    // Short noise burst through a band-pass (ticks, hats, thumps).
    void noiseHit(std::vector<float>& buf, double start, double length, double centre, double q, double gain,
                  std::uint32_t seed, bool loop = false) const;

    // Adds src into dst at sample offset (wrapping when loop).
    static void mixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t offset, double gain,
                        bool loop);
    // Scales the buffer (interleaved frames of `channels`) so its loudness
    // (LoudnessMeter, LUFS, gated in blocks of `blockSeconds`) becomes
    // `loudness`, or its true peak `ceiling`, whichever is quieter. Answers the
    // loudness reached.
    double normaliseLoudness(std::vector<float>& buf, int channels, double loudness, double ceiling,
                             double blockSeconds = LoudnessMeter::EffectBlockSeconds) const;
    // Holds every sample of the buffer (interleaved frames of `channels`, all
    // channels by one gain) at or under `ceiling`: the gain falls smoothly over
    // `attack` seconds ahead of a peak and comes back over about `release`
    // seconds, so the sound keeps its shape and only its peaks give way.
    // Wraps when loop (the gain at the end leads into the start).
    void limit(std::vector<float>& buf, int channels, double ceiling, double attack, double release,
               bool loop) const;
    // Brings the buffer to `loudness` as normaliseLoudness does, but holds its
    // samples under `ceiling` with limit() rather than stopping short of the
    // loudness (between the samples the true peak may lie a little over it).
    // Answers the loudness reached, within 0.02 dB of `loudness` unless the
    // limiter cannot get there.
    double limitToLoudness(std::vector<float>& buf, int channels, double loudness, double ceiling, double attack,
                           double release, bool loop, double blockSeconds = LoudnessMeter::EffectBlockSeconds) const;
    // Feedback-delay echo over a wrapping buffer (two passes, so the tail of the
    // end feeds the start); mix is the wet gain.
    void loopEcho(std::vector<float>& buf, double delaySeconds, double feedback, double mix) const;
    // Two mono buffers to one interleaved stereo buffer.
    static std::vector<float> interleave(const std::vector<float>& left, const std::vector<float>& right);

private:
    static void add(std::vector<float>& buf, std::size_t index, double v, bool loop);

    int _rate;
};

} // namespace assetgen
