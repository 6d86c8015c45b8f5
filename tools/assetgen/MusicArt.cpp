#include "tools/assetgen/MusicArt.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/assetgen/Biquad.hpp"
#include "tools/assetgen/GameMixer.hpp"
#include "tools/assetgen/SoundArt.hpp"
#include "tools/assetgen/Synth.hpp"

namespace assetgen {

namespace {

constexpr double kEighth = MusicArt::kBeat / 2.0;
constexpr double kBar = MusicArt::kBeat * 4.0;
// The track's peaks before encoding (-2.5 dB; the encoder lifts them about a
// decibel): a quarter of it in the game's output leaves the effects their room
// under -1 dB true peak.
constexpr double kCeiling = 0.75;
// How much of the track round 1.3 kHz is taken away (0.5: about 6 dB).
constexpr double kPocket = 0.5;

struct Chord {
    int root;  // MIDI note of the bass root
    bool minor;
};

// Two bars per chord: Dm Dm Bb Bb Gm Gm A A, three times (the last time the
// dominant leads back to the first bar of the loop).
Chord chordOf(int bar) {
    static const std::array<Chord, 4> prog = {{{38, true}, {34, false}, {43, true}, {45, false}}};
    return prog[std::size_t((bar / 2) % 4)];
}

void bass(const Synth& s, std::vector<float>& l, std::vector<float>& r, int bar) {
    const Chord c = chordOf(bar);
    const bool second = bar % 2 == 1;
    // Eighths; -99 is a rest. The second bar of a chord walks towards the next root.
    std::array<int, 8> pattern = {0, -99, 7, -99, 0, -99, c.minor ? 3 : 4, -99};
    if (second) pattern = {0, -99, 7, -99, 12, 10, 7, c.minor ? 6 : 5};
    if (bar >= 16 && !second) pattern = {0, 1, 0, -99, 7, 6, 7, -99};
    for (int k = 0; k < 8; ++k) {
        if (pattern[std::size_t(k)] == -99) continue;
        const double at = bar * kBar + k * kEighth;
        const double hz = Synth::noteHz(c.root + pattern[std::size_t(k)]);
        const double g = (k % 2 == 0 ? 0.55 : 0.4);
        s.pluck(l, at, kEighth * 1.6, hz, g, 0.45, std::uint32_t(bar * 8 + k + 1), true);
        s.pluck(r, at, kEighth * 1.6, hz, g, 0.45, std::uint32_t(bar * 8 + k + 1), true);
    }
}

void pad(const Synth& s, std::vector<float>& l, std::vector<float>& r, int bar) {
    if (bar % 2) return;
    const Chord c = chordOf(bar);
    const int third = c.minor ? 3 : 4;
    const double cutoff = bar >= 16 ? 1400 : 800;
    const int lift = bar >= 16 ? 12 : 0;
    const int notes[3] = {c.root + 12 + lift, c.root + 12 + third + lift, c.root + 19 + lift};
    for (int i = 0; i < 3; ++i) {
        const double hz = Synth::noteHz(notes[i]);
        s.pad(l, bar * kBar, kBar * 2.3, hz * 1.001, 0.11, cutoff, true);
        s.pad(r, bar * kBar + 0.013, kBar * 2.3, hz * 0.999, 0.11, cutoff, true);
    }
}

void clock(const Synth& s, std::vector<float>& l, std::vector<float>& r, int bar) {
    for (int b = 0; b < 4; ++b) {
        const double at = bar * kBar + b * MusicArt::kBeat;
        const bool tick = b % 2 == 0;
        s.noiseHit(tick ? l : r, at, 0.03, tick ? 2600 : 1900, 8.0, 0.35, std::uint32_t(7 + b), true);
        s.noiseHit(tick ? r : l, at, 0.03, tick ? 2600 : 1900, 8.0, 0.12, std::uint32_t(9 + b), true);
    }
}

void heartbeat(const Synth& s, std::vector<float>& l, std::vector<float>& r, int bar) {
    if (bar < 8) return;
    for (double off : {0.0, 0.28}) {
        const double at = bar * kBar + off;
        const double g = off == 0.0 ? 0.55 : 0.4;
        s.tone(l, at, 0.22, 70, 40, Synth::Wave::Sine, 0.003, 0.15, g, true);
        s.tone(r, at, 0.22, 70, 40, Synth::Wave::Sine, 0.003, 0.15, g, true);
    }
}

struct Note {
    int bar;
    int eighth;
    int midi;
};

void melody(const Synth& s, std::vector<float>& l, std::vector<float>& r) {
    // A music-box line that sneaks in at bar 8 and climbs at bar 16.
    static const std::vector<Note> line = {
        {8, 0, 69}, {8, 3, 70}, {8, 4, 69}, {9, 0, 65}, {9, 2, 64}, {9, 4, 62},
        {10, 0, 65}, {10, 3, 67}, {10, 4, 65}, {11, 0, 62}, {11, 2, 61}, {11, 4, 62},
        {12, 0, 70}, {12, 3, 69}, {12, 4, 67}, {13, 0, 67}, {13, 2, 65}, {13, 4, 62},
        {14, 0, 64}, {14, 2, 65}, {14, 4, 67}, {15, 0, 69}, {15, 4, 61},
        {16, 0, 74}, {16, 3, 75}, {16, 4, 74}, {17, 0, 70}, {17, 2, 69}, {17, 4, 67},
        {18, 0, 70}, {18, 3, 72}, {18, 4, 70}, {19, 0, 67}, {19, 2, 66}, {19, 4, 67},
        {20, 0, 74}, {20, 2, 72}, {20, 4, 70}, {21, 0, 69}, {21, 2, 70}, {21, 4, 67},
        {22, 0, 69}, {22, 2, 73}, {22, 4, 76}, {23, 0, 73}, {23, 4, 69}, {23, 6, 64},
    };
    for (const Note& n : line) {
        const double at = n.bar * kBar + n.eighth * kEighth;
        const double hz = Synth::noteHz(n.midi);
        s.bell(l, at, 1.6, hz, 0.16, true);
        s.bell(r, at, 1.6, hz, 0.22, true);
    }
}

} // namespace

void MusicArt::write(AssetSink& sink) {
    const Synth s(kRate);
    const std::size_t n = s.samples(kBars * kBar);
    std::vector<float> l(n, 0.0f), r(n, 0.0f);
    for (int bar = 0; bar < kBars; ++bar) {
        bass(s, l, r, bar);
        pad(s, l, r, bar);
        clock(s, l, r, bar);
        heartbeat(s, l, r, bar);
    }
    std::vector<float> bl(n, 0.0f), br(n, 0.0f);
    melody(s, bl, br);
    // Echo on the music box only, offset between the channels for width.
    s.loopEcho(bl, kBeat * 0.75, 0.35, 0.6);
    s.loopEcho(br, kBeat * 0.5, 0.35, 0.6);
    for (std::size_t i = 0; i < n; ++i) { l[i] += bl[i]; r[i] += br[i]; }
    // One gain for both channels keeps the stereo image.
    float peak = 0.0f;
    for (std::size_t i = 0; i < n; ++i) peak = std::max({peak, std::abs(l[i]), std::abs(r[i])});
    // Gentle saturation evens out the loud and the quiet parts.
    const double drive = 2.2, k = peak > 0.0f ? 1.0 / peak : 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        l[i] = float(std::tanh(drive * l[i] * k));
        r[i] = float(std::tanh(drive * r[i] * k));
    }
    // A pocket of about 6 dB round 1.3 kHz, where the jump sounds: the track
    // steps back there and the jump, played very quietly, carries over it.
    // The filters run round the loop once first, so the start follows the end.
    Biquad pocketL(Biquad::Kind::BandPass, 1300.0, 0.8, kRate), pocketR = pocketL;
    for (std::size_t i = 0; i < n; ++i) {
        pocketL.process(l[i]);
        pocketR.process(r[i]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        l[i] = float(l[i] - kPocket * pocketL.process(l[i]));
        r[i] = float(r[i] - kPocket * pocketR.process(r[i]));
    }
    // Start half an eighth before the downbeat, so the file's first sample
    // (where the loop joins) falls between notes rather than on an attack.
    const std::size_t lead = s.samples(kEighth / 2.0);
    std::rotate(l.begin(), l.end() - std::ptrdiff_t(lead), l.end());
    std::rotate(r.begin(), r.end() - std::ptrdiff_t(lead), r.end());
    // Heard at the game's music volume (25 %) at SoundArt::HeardLoudness,
    // integrated over the loop, its few loudest moments limited to kCeiling.
    std::vector<float> track = Synth::interleave(l, r);
    s.limitToLoudness(track, 2, SoundArt::HeardLoudness - GameMixer::heardOffset(0.25, 2), kCeiling, 0.003, 0.15,
                      true, LoudnessMeter::IntegratedBlockSeconds);
    sink.ogg("assets/Music/creeping suspicion.ogg", track, 2, kRate, 0.2f);
}

} // namespace assetgen
