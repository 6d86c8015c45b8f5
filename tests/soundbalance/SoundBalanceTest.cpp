// The loudness meter against tones of known level, the limiter that holds the
// generated sounds' peaks, and the balance of the game's sounds as it plays
// them, in the run-time tree's generated files: the music at a usual level,
// the doors and the haze within 3 dB of it, the jump as loud as its tiny
// volume allows and audible over the music, nothing clipping and every sound
// at once under -1 dB true peak.

#include "tests/common/ScratchFolder.hpp"
#include "tools/assetgen/GameMixer.hpp"
#include "tools/assetgen/LoudnessMeter.hpp"
#include "tools/assetgen/Synth.hpp"
#include "tools/soundbalance/SoundBalance.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

using assetgen::GameMixer;
using assetgen::LoudnessMeter;
using assetgen::Synth;
using soundbalance::SoundBalance;

// `seconds` of a sine at `hz` and `amplitude` (starting `phase` radians into
// its cycle) after `silence` seconds of silence and before as many, on
// `channels` channels (the first `live` of them carry it).
std::vector<float> tone(double hz, double amplitude, double seconds, int rate, int channels, int live,
                        double silence = 0.0, double phase = 0.0) {
    const auto pad = static_cast<std::size_t>(silence * rate), n = static_cast<std::size_t>(seconds * rate);
    std::vector<float> out((pad + n + pad) * static_cast<std::size_t>(channels), 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < live; ++c)
            out[(pad + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                    float(amplitude * std::sin(2.0 * std::numbers::pi * hz * double(i) / rate + phase));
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
    // The integrated measure's 400 ms blocks read a steady tone alike, but
    // spread a short sound over its silence.
    EXPECT_NEAR(LoudnessMeter::integrated(tone(997, 0.5, 3.0, 44100, 2, 2), 2, 44100).loudness, -6.02, 0.05);
    const double integratedShort = LoudnessMeter::integrated(tone(997, 0.5, 0.2, 44100, 1, 1, 1.0), 1, 44100).loudness;
    EXPECT_LT(integratedShort, alone - 2.0);
}

TEST(LoudnessMeter, TruePeakSeesBetweenTheSamples) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        int channels;
        double peak, truePeak;
    };
    const double quarter = std::numbers::pi / 4;
    const std::vector<Case> cases = {
            // A quarter of the rate, sampled 45 degrees off its crests: every sample at 0.71.
            {"11025 Hz off its crests", tone(11025, 1.0, 0.5, 44100, 1, 1, 0.0, quarter), 1, std::sqrt(0.5), 1.0},
            {"on the second channel", tone(11025, 0.5, 0.5, 44100, 2, 2, 0.0, quarter), 2, 0.5 * std::sqrt(0.5),
             0.5},
            {"997 Hz, peaks on the samples nearly", tone(997, 0.8, 0.5, 44100, 1, 1), 1, 0.8, 0.8},
            {"silence", std::vector<float>(4410, 0.0f), 1, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const LoudnessMeter::Level level = LoudnessMeter::measure(c.samples, c.channels, 44100);
        EXPECT_NEAR(level.peak, c.peak, 2e-3) << c.what;
        EXPECT_NEAR(level.truePeak, c.truePeak, c.truePeak * 0.012 + 1e-6) << c.what; // within 0.1 dB
        EXPECT_GE(level.truePeak, level.peak) << c.what;
    }
}

TEST(Synth, LimiterHoldsEveryPeakUnderItsCeilingAndLeavesTheRest) {
    const Synth s(44100);
    // Two seconds of a quiet tone with a loud burst in the middle.
    std::vector<float> b = tone(440, 0.2, 2.0, 44100, 1, 1);
    for (std::size_t i = 44100; i < 44100 + 2205; ++i) b[i] *= 4.5f;
    const std::vector<float> before = b;
    s.limit(b, 1, 0.5, 0.002, 0.05, false);
    float peak = 0;
    for (float v : b) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 0.5f + 1e-6f);
    EXPECT_GT(peak, 0.45f) << "the burst is held at the ceiling, not under it";
    // Far from the burst, before it and after the release, nothing changes.
    for (std::size_t i : {std::size_t(1000), std::size_t(30000), std::size_t(70000), std::size_t(85000)})
        EXPECT_NEAR(b[i], before[i], 1e-4) << "sample " << i;

    // A looping sound: a peak at the end lowers the start too, where the loop
    // carries the gain on, so the seam does not jump.
    std::vector<float> loop = tone(441, 0.2, 1.0, 44100, 1, 1);
    for (std::size_t i = loop.size() - 441; i < loop.size(); ++i) loop[i] *= 4.0f;
    std::vector<float> once = loop;
    s.limit(loop, 1, 0.4, 0.002, 0.05, true);
    s.limit(once, 1, 0.4, 0.002, 0.05, false);
    EXPECT_LT(std::fabs(loop[100]), std::fabs(once[100]) * 0.9f) << "the gain does not wrap round the loop";
    float loopPeak = 0;
    for (float v : loop) loopPeak = std::max(loopPeak, std::fabs(v));
    EXPECT_LE(loopPeak, 0.4f + 1e-6f);

    // Brought to a loudness with its peaks limited: the loudness is met and the
    // peaks held, where plain scaling would have clipped.
    std::vector<float> loud = tone(997, 0.1, 1.0, 44100, 1, 1);
    for (std::size_t i = 0; i < loud.size(); i += 4410) loud[i] = 0.9f; // clicks
    const double reached = s.limitToLoudness(loud, 1, -6.0, 0.9, 0.002, 0.05, false);
    EXPECT_NEAR(reached, -6.0, 0.1);
    EXPECT_NEAR(LoudnessMeter::measure(loud, 1, 44100).loudness, -6.0, 0.1);
    float loudPeak = 0;
    for (float v : loud) loudPeak = std::max(loudPeak, std::fabs(v));
    EXPECT_LE(loudPeak, 0.9f + 1e-6f);
}

TEST(SoundBalance, TheGameIsHeardAtAUsualLevelWithEveryEffectInItsPlace) {
    const SoundBalance::Report report = SoundBalance::measure(SoundBalance::music(), SoundBalance::effects());
    std::printf("%s", SoundBalance::describe(report).c_str());
    EXPECT_NEAR(report.music.loudness, SoundBalance::MusicTarget, SoundBalance::MusicTolerance)
            << "the music is not heard at a usual level";
    EXPECT_LT(report.music.file.truePeak, 1.0) << "the music clips when decoded";
    ASSERT_EQ(report.effects.size(), 4u);
    for (const SoundBalance::Row& r : report.effects) {
        EXPECT_LT(r.file.truePeak, 1.0) << r.voice.name << " clips when decoded";
        if (r.voice.name != SoundBalance::jumpName()) {
            EXPECT_LE(std::fabs(r.fromMusic), SoundBalance::Tolerance)
                    << r.voice.name << " is heard " << r.fromMusic << " dB from the music";
            continue;
        }
        // At 3/128 of full scale a full-scale file is heard at about -29.6 LUFS:
        // the jump must come near that, and stand out in its own band.
        EXPECT_LE(r.fromMusic, 0.0) << "the jump is louder than the music";
        EXPECT_GE(r.fromMusic, -SoundBalance::JumpBelowMusic) << "the jump is heard " << r.fromMusic << " dB from the music";
        EXPECT_GE(r.file.loudness, -1.0) << "the jump is not as loud as a file can be";
        EXPECT_GE(r.overMusicInBand, SoundBalance::StandsOut)
                << "the jump is lost in the music at " << r.band << " Hz (" << r.overMusicInBand << " dB)";
    }
    EXPECT_LE(LoudnessMeter::decibels(report.mixPeak), SoundBalance::MixCeiling)
            << "every sound at once peaks over the ceiling";
    EXPECT_FALSE(report.clips());
    EXPECT_TRUE(report.musicOnTarget());
    EXPECT_TRUE(report.balanced());
    EXPECT_TRUE(report.mixUnderCeiling());
}

TEST(SoundBalance, ARecordingOfTheOutputIsReadAsTheDeviceWroteIt) {
    // Interleaved little-endian samples as SDL's disk driver writes them:
    // a 997 Hz tone at half scale on both channels.
    const std::vector<float> wave = tone(997, 0.5, 2.0, 44100, 2, 2);
    testrig::ScratchFolder scratch;
    const std::string s16 = scratch / "out.s16", f32 = scratch / "out.f32";
    {
        std::ofstream a(s16, std::ios::binary), b(f32, std::ios::binary);
        for (float v : wave) {
            const auto q = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0)));
            const char bytes[2] = {static_cast<char>(q & 0xff), static_cast<char>(q >> 8)};
            a.write(bytes, 2);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            for (int k = 0; k < 4; ++k) b.put(static_cast<char>((bits >> (8 * k)) & 0xff));
        }
    }
    for (const auto& [path, format] : {std::pair{s16, SoundBalance::RawFormat::S16}, std::pair{f32, SoundBalance::RawFormat::F32}}) {
        const std::vector<float> read = SoundBalance::readRaw(path, format);
        ASSERT_EQ(read.size(), wave.size()) << path;
        const LoudnessMeter::Level level = LoudnessMeter::integrated(read, 2, 44100);
        EXPECT_NEAR(level.loudness, -6.02, 0.05) << path;
        EXPECT_NEAR(level.truePeak, 0.5, 0.01) << path;
        const std::string line = SoundBalance::describeRecording("out", read, 2, 44100);
        EXPECT_NE(line.find("integrated -6.0 LUFS"), std::string::npos) << line;
    }
    EXPECT_THROW(SoundBalance::readRaw(scratch / "missing.raw", SoundBalance::RawFormat::S16),
                 std::runtime_error);
}

TEST(SoundBalance, ARecordingThatCannotBeMeasuredIsRefusedByName) {
    struct Case {
        const char* what;
        std::vector<float> samples; // stereo at 44.1 kHz
        const char* message;
    };
    const Case cases[] = {
        {"half a frame", std::vector<float>(3, 0.5f), "out: 3 samples are not a whole number of 2-channel frames"},
        {"shorter than a block", tone(997, 0.5, 0.2, 44100, 2, 2), "out: 0.200 s is shorter than the 0.4 s block"},
        {"silence", std::vector<float>(2 * 44100, 0.0f), "out: silent"},
    };
    for (const Case& c : cases) {
        try {
            SoundBalance::describeRecording("out", c.samples, 2, 44100);
            ADD_FAILURE() << c.what << ": measured";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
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
