// Golden frames: a few levels played by the scripts in frames/ to moments in the
// present and in the past, each frame compared with the picture stored beside its
// script (frames/levelN-present.png for "screenshot STEP levelN-present.png"), so
// that a wrong picture fails: a door left in the wrong era, the other era's tiles,
// a HUD icon missing, the player drawn off its place.
//
// The comparison has a tolerance (kTolerance below) though the software renderer is
// exact run to run and between the optimised and the sanitized builds: it lets a few
// pixels of anti-aliased text or a smoothed edge change with a library's update
// without hiding a missing icon. On a failure the frame and a picture of where it
// differs (magenta) are left in the build's tests/golden-frames/ folder and named in
// the message.
//
// The stored pictures are written again only on purpose: after a change that is meant
// to change what the player sees, look at the new frames, then run
//
//     EF_WRITE_GOLDEN_FRAMES=1 build/tests/test_replay --gtest_filter='*GoldenFrames*'
//
// which writes the frames of the cases it runs over the stored ones (and skips them),
// and commit the pictures with the change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ImageFile.hpp"
#include "tests/common/FrameComparison.hpp"
#include "tools/common/Screenshot.hpp"
#include "tools/replay/ReplayRunner.hpp"
#include "tools/replay/ReplayScript.hpp"

namespace {

namespace fs = std::filesystem;

// A pixel differs when a channel is more than 16 (of 255) off, and a frame may have
// 0.01% of its pixels (48 of 800 x 600) differ. The smallest faults the frames are to
// show stay above that: the present's key left standing in the past makes 106 pixels
// differ, the player drawn one pixel off 210 to 290, the sound icon missing 470 to 520,
// the exit door of the wrong era some 4300, a background layer of the wrong era
// thousands.
constexpr testrig::FrameTolerance kTolerance{16, 0.0001};

std::vector<std::string> scripts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(EF_GOLDEN_FRAMES))
        if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool writingStoredFrames() {
    const char* value = std::getenv("EF_WRITE_GOLDEN_FRAMES");
    return value && std::string(value) == "1";
}

class GoldenFrames : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenFrames, MatchTheStoredPictures) {
    auto script = replay::ReplayScript::load(std::string(EF_GOLDEN_FRAMES) + "/" + GetParam() + ".replay");
    ASSERT_FALSE(script.shots.empty()) << "a golden frame script takes screenshots";
    const fs::path out = EF_GOLDEN_FRAMES_OUT;
    fs::create_directories(out);

    struct Frame {
        std::string name;
        fs::path stored, actual, diff;
    };
    std::vector<Frame> frames;
    for (auto& shot : script.shots) {
        const std::string name = fs::path(shot.path).stem().string();
        Frame frame{name, fs::path(EF_GOLDEN_FRAMES) / (name + ".png"), out / (name + "-actual.png"),
                    out / (name + "-diff.png")};
        fs::remove(frame.actual);
        fs::remove(frame.diff);
        shot.path = frame.actual.string();
        frames.push_back(frame);
    }

    const auto result = replay::ReplayRunner(script).run();
    // A failed check means the run went elsewhere: the pictures then say little, and
    // are not stored.
    for (const auto& failure : result.failures) ADD_FAILURE() << GetParam() << ": " << failure;
    const bool writing = writingStoredFrames() && result.passed();

    std::vector<std::string> written;
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.name);
        const auto actual = platform::ImageFile::load(frame.actual.string());
        ASSERT_TRUE(actual) << "no frame was written to " << frame.actual;
        if (writing) {
            fs::copy_file(frame.actual, frame.stored, fs::copy_options::overwrite_existing);
            fs::remove(frame.actual);
            written.push_back(frame.stored.string());
            continue;
        }
        const auto stored = platform::ImageFile::load(frame.stored.string());
        if (!stored) {
            ADD_FAILURE() << "no stored picture " << frame.stored << "; the frame is " << frame.actual
                          << " (look at it, then write it with EF_WRITE_GOLDEN_FRAMES=1)";
            continue;
        }
        const auto c = testrig::compareFrames(*stored, *actual, kTolerance.channel);
        if (c.within(kTolerance)) {
            fs::remove(frame.actual);
            continue;
        }
        tools::savePng(*testrig::differencePicture(*stored, *actual, kTolerance.channel), frame.diff.string());
        ADD_FAILURE() << frame.name << " differs from " << frame.stored << ": " << c.describe(kTolerance.channel)
                      << " (at most " << kTolerance.fraction * 100 << "% may).\n  the frame: " << frame.actual
                      << "\n  where it differs (magenta): " << frame.diff
                      << "\n  (a change meant to alter the picture writes it again with EF_WRITE_GOLDEN_FRAMES=1:"
                         " see GoldenFrameTest.cpp)";
    }
    if (!written.empty()) {
        std::string list;
        for (const auto& path : written) list += "\n  " + path;
        GTEST_SKIP() << "EF_WRITE_GOLDEN_FRAMES=1: wrote the stored pictures" << list;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GoldenFrames, ::testing::ValuesIn(scripts()),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
