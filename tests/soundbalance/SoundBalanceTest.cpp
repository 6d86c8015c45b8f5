// The loudness meter against tones of known level, and the balance of the
// game's sounds as it plays them: every effect within 3 dB of the music, and
// nothing clipping, in the run-time tree's generated files.

#include "tools/assetgen/GameMixer.hpp"
#include "tools/assetgen/LoudnessMeter.hpp"
#include "tools/soundbalance/SoundBalance.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

using assetgen::GameMixer;
using assetgen::LoudnessMeter;
using soundbalance::SoundBalance;

// `seconds` of a sine at `hz` and `amplitude` after `silence` seconds of
// silence and before as many, on `channels` channels (the first `live` of
// them carry it).
std::vector<float> tone(double hz, double amplitude, double seconds, int rate, int channels, int live,
                        double silence = 0.0) {
    const auto pad = static_cast<std::size_t>(silence * rate), n = static_cast<std::size_t>(seconds * rate);
    std::vector<float> out((pad + n + pad) * static_cast<std::size_t>(channels), 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < live; ++c)
            out[(pad + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                    float(amplitude * std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
    return out;
}

TEST(LoudnessMeter, ReadsTonesOfKnownLevel) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        int channels, rate;
        double low, high, peak;
    };
    const double oneChannel = -3.01; // a full-scale 997 Hz sine on one channel
    const std::vector<Case> cases = {
            {"997 Hz, one channel of one", tone(997, 1.0, 2.0, 48000, 1, 1), 1, 48000, oneChannel - 0.05,
             oneChannel + 0.05, 1.0},
            {"997 Hz at 44.1 kHz", tone(997, 1.0, 2.0, 44100, 1, 1), 1, 44100, oneChannel - 0.05, oneChannel + 0.05,
             1.0},
            {"997 Hz on both channels", tone(997, 1.0, 2.0, 44100, 2, 2), 2, 44100, -0.05, 0.05, 1.0},
            {"one channel of two", tone(997, 1.0, 2.0, 44100, 2, 1), 2, 44100, oneChannel - 0.05, oneChannel + 0.05,
             1.0},
            {"20 dB down", tone(997, 0.1, 2.0, 44100, 1, 1), 1, 44100, oneChannel - 20.05, oneChannel - 19.95, 0.1},
            // The ear's weighting: a bright tone counts more, a deep one less.
            {"4 kHz", tone(4000, 1.0, 2.0, 44100, 1, 1), 1, 44100, oneChannel + 3.0, oneChannel + 4.5, 1.0},
            {"30 Hz", tone(30, 1.0, 2.0, 44100, 1, 1), 1, 44100, -200.0, oneChannel - 2.0, 1.0},
            {"shorter than a block", tone(997, 1.0, 0.05, 44100, 1, 1), 1, 44100, oneChannel - 0.3, oneChannel + 0.3,
             1.0},
    };
    for (const Case& c : cases) {
        const LoudnessMeter::Level level = LoudnessMeter::measure(c.samples, c.channels, c.rate);
        EXPECT_GE(level.loudness, c.low) << c.what;
        EXPECT_LE(level.loudness, c.high) << c.what;
        EXPECT_NEAR(level.peak, c.peak, 1e-3) << c.what;
    }
    // The gate: the silence around a short effect does not dilute it, however
    // long (only the blocks over its edges, partly silent, count a little).
    const double alone = LoudnessMeter::measure(tone(997, 0.5, 0.3, 44100, 1, 1), 1, 44100).loudness;
    const double amongSecond = LoudnessMeter::measure(tone(997, 0.5, 0.3, 44100, 1, 1, 1.0), 1, 44100).loudness;
    const double amongFive = LoudnessMeter::measure(tone(997, 0.5, 0.3, 44100, 1, 1, 5.0), 1, 44100).loudness;
    EXPECT_NEAR(alone, oneChannel - 6.02, 0.05);
    EXPECT_NEAR(amongSecond, amongFive, 0.01);
    EXPECT_NEAR(amongSecond, alone, 1.5);
    EXPECT_LT(LoudnessMeter::measure(std::vector<float>(44100, 0.0f), 1, 44100).loudness, LoudnessMeter::AbsoluteGate);
    EXPECT_LT(LoudnessMeter::measure({}, 1, 44100).loudness, LoudnessMeter::AbsoluteGate);
}

TEST(SoundBalance, EveryEffectIsHeardWithin3dBOfTheMusicAndNothingClips) {
    const SoundBalance::Report report = SoundBalance::measure(SoundBalance::music(), SoundBalance::effects());
    std::printf("%s", SoundBalance::describe(report).c_str());
    ASSERT_EQ(report.effects.size(), 4u);
    for (const SoundBalance::Row& r : report.effects) {
        EXPECT_LE(std::fabs(r.fromMusic), SoundBalance::Tolerance)
                << r.voice.name << " is heard " << r.fromMusic << " dB from the music";
        EXPECT_LT(r.file.peak, 1.0) << r.voice.name << " clips when decoded";
    }
    EXPECT_LT(report.music.file.peak, 1.0) << "the music clips when decoded";
    EXPECT_LT(report.mixPeak, 1.0) << "every sound at once clips the mix";
    EXPECT_FALSE(report.clips());
    EXPECT_TRUE(report.balanced());
}

TEST(GameMixer, ScalesByWhole128thsAndCopiesMonoToBothChannels) {
    EXPECT_DOUBLE_EQ(GameMixer::gain(0.02), 3.0 / 128); // 2.56 steps
    EXPECT_DOUBLE_EQ(GameMixer::gain(0.3), 38.0 / 128);
    EXPECT_DOUBLE_EQ(GameMixer::gain(0.25), 0.25);
    EXPECT_DOUBLE_EQ(GameMixer::gain(1.5), 1.0);
    EXPECT_NEAR(GameMixer::heardOffset(0.25, 2), -12.04, 0.01);
    EXPECT_NEAR(GameMixer::heardOffset(1.0, 1), 3.01, 0.01);
}

TEST(SoundBalance, AFileThatCannotBeReadIsNamed) {
    int channels = 0, rate = 0;
    try {
        SoundBalance::decode("assets/Sound/no such sound.ogg", channels, rate);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no such sound.ogg"), std::string::npos) << e.what();
    }
}

} // namespace
