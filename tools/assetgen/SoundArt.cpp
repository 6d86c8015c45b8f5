#include "tools/assetgen/SoundArt.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/assetgen/Biquad.hpp"
#include "tools/assetgen/GameMixer.hpp"
#include "tools/assetgen/Random.hpp"
#include "tools/assetgen/Synth.hpp"

namespace assetgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int R = SoundArt::kRate;

std::vector<float> jump(const Synth& s) {
    // The game plays it at 2 %, so it must be as loud as a file can be: a
    // rising tone held at full level to its last moment, its sine driven into
    // a rounded square (nearly a square's power for its peak, its overtones
    // falling away fast, so it is bright without a buzz), gliding an octave up
    // through the range where the ear is keen and the music steps back for it
    // (MusicArt).
    std::vector<float> b(s.samples(0.2), 0.0f);
    s.tone(b, 0.0, 0.2, 900.0, 1800.0, Synth::Wave::Sine, 0.002, 0.015, 1.0);
    for (float& v : b) v = float(std::tanh(4.0 * v));
    return b;
}

std::vector<float> boing(const Synth& s) {
    std::vector<float> b(s.samples(0.75), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / R;
        const double f = 170.0 * (1.0 + 0.35 * std::exp(-5.0 * t) * std::sin(kTwoPi * 13.0 * t)) * (1.0 + 0.25 * std::exp(-12.0 * t));
        phase += f / R;
        const double env = std::min(1.0, t / 0.004) * std::exp(-4.5 * t);
        b[i] = float(env * (0.8 * std::sin(kTwoPi * phase) + 0.25 * std::sin(2.0 * kTwoPi * phase) +
                            0.1 * std::sin(3.0 * kTwoPi * phase)));
    }
    s.noiseHit(b, 0.0, 0.03, 2500.0, 1.2, 0.4, 11);
    return b;
}

std::vector<float> poof(const Synth& s) {
    std::vector<float> b(s.samples(0.5), 0.0f);
    Random rng(23);
    Biquad lp(Biquad::Kind::LowPass, 3000, 0.8, R);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / R;
        lp.tune(3000.0 * std::exp(-7.0 * t) + 150.0);
        const double env = std::min(1.0, t / 0.008) * std::exp(-9.0 * t);
        b[i] = float(lp.process(rng.signedUnit()) * env);
    }
    s.tone(b, 0.0, 0.25, 110.0, 45.0, Synth::Wave::Sine, 0.003, 0.2, 0.7);
    return b;
}

// Crackle, hiss and a mains hum: the old world's air. Loops without a seam:
// every filter runs twice round the buffer and every click that overruns the
// end continues at the start.
std::vector<float> haze(const Synth& s) {
    const double seconds = 8.0;
    const std::size_t n = s.samples(seconds);
    std::vector<float> b(n, 0.0f);
    Random rng(5);
    std::vector<double> white(n);
    for (double& v : white) v = rng.signedUnit();
    Biquad lp(Biquad::Kind::LowPass, 1800, 0.6, R), hp(Biquad::Kind::HighPass, 250, 0.6, R);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            const double v = hp.process(lp.process(white[i]));
            if (pass == 1) {
                const double t = double(i) / R;
                // Tape wobble: whole cycles over the loop.
                const double wob = 0.75 + 0.25 * std::sin(kTwoPi * t * 2.0 / seconds);
                b[i] = float(v * 0.10 * wob);
            }
        }
    // Hum at 50 Hz with its harmonics (whole cycles over 8 s).
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / R;
        b[i] += float(0.025 * std::sin(kTwoPi * 50.0 * t) + 0.012 * std::sin(kTwoPi * 100.0 * t) +
                      0.006 * std::sin(kTwoPi * 150.0 * t));
    }
    // Crackle.
    for (int k = 0; k < 260; ++k) {
        const double at = rng.unit() * seconds;
        const double gain = 0.08 + 0.5 * std::pow(rng.unit(), 3.0);
        s.noiseHit(b, at, 0.004 + 0.01 * rng.unit(), 1500.0 + 4000.0 * rng.unit(), 0.9, gain, rng.next(), true);
    }
    return b;
}

// The true peak the jump may reach before encoding: encoded at the best
// quality the encoder lifts it a fraction of a decibel, and a decoded sample
// at full scale would clip.
constexpr double kFullScale = 0.93;

// What each effect's peak may add to the mix: with the music's (MusicArt) and
// every effect's at once, the game's output stays under -1 dB true peak.
// Heard at the doors' 30 %, 0.5 in the file is about -16.5 dB; the haze plays
// at full volume. The encoder lifts each by about a decibel.
constexpr double kDoorCeiling = 0.5;
constexpr double kHazeCeiling = 0.22;

// Sets a mono effect's level: heard at `volume` (the game's playback volume
// for it) it should sound `lift` dB above SoundArt::HeardLoudness, its peaks
// limited to `ceiling`.
void level(const Synth& s, std::vector<float>& b, double volume, double ceiling, double lift, bool loop) {
    const double target = SoundArt::HeardLoudness + lift - GameMixer::heardOffset(volume, 1);
    s.limitToLoudness(b, 1, target, ceiling, 0.002, 0.08, loop);
}

} // namespace

void SoundArt::write(AssetSink& sink) {
    const Synth s(kRate);
    // The volumes are those the game's sound player gives each effect.
    std::vector<float> b = jump(s);
    s.normaliseLoudness(b, 1, 0.0, kFullScale); // as loud as its peak allows
    sink.ogg("assets/Sound/edited jump.ogg", b, 1, kRate, 1.0f);
    b = boing(s);
    level(s, b, 0.3, kDoorCeiling, 0.0, false);
    sink.ogg("assets/Sound/edited boing door opening.ogg", b, 1, kRate, 0.4f);
    b = poof(s);
    level(s, b, 0.3, kDoorCeiling, 0.0, false);
    sink.ogg("assets/Sound/edited poof door close.ogg", b, 1, kRate, 0.4f);
    // The past's air lies a little under the music it plays beneath.
    b = haze(s);
    level(s, b, 1.0, kHazeCeiling, -1.0, true);
    sink.ogg("assets/Sound/edited scratchy haze.ogg", b, 1, kRate, 0.3f);
}

} // namespace assetgen
