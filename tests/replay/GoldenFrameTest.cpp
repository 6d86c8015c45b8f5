// Golden frames: a few levels played by the scripts in frames/ to moments in the
// present and in the past, each frame compared with the picture stored beside its
// script (frames/levelN-present.png for "screenshot STEP levelN-present.png"), so
// that a wrong picture fails: a door left in the wrong era, the other era's tiles,
// a HUD icon missing, the player drawn off its place. The screens the same way: a
// script pauses a level and opens the controller screen (the pause overlay's dimming,
// the level grid's locks, numbers and selection, each pad layout's glyphs), and the
// title menu, which no replay reaches, is drawn alone and under a notice by the menu
// viewer's stand-in game (MenuGoldenFrames below).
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
#include <ostream>
#include <string>
#include <vector>

#include "app/DefaultAssetLibrary.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/ImageFile.hpp"
#include "tests/common/FrameComparison.hpp"
#include "tools/common/Screenshot.hpp"
#include "tools/menushots/MenuShots.hpp"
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

// A frame's stored picture beside the scripts, and where the frame and a picture of its
// difference are left (neither left over from an earlier run).
struct Frame {
    std::string name;
    fs::path stored, actual, diff;

    explicit Frame(const std::string& frameName)
        : name(frameName), stored(fs::path(EF_GOLDEN_FRAMES) / (frameName + ".png")),
          actual(fs::path(EF_GOLDEN_FRAMES_OUT) / (frameName + "-actual.png")),
          diff(fs::path(EF_GOLDEN_FRAMES_OUT) / (frameName + "-diff.png")) {
        fs::create_directories(EF_GOLDEN_FRAMES_OUT);
        fs::remove(actual);
        fs::remove(diff);
    }
};

// Compares the frame written to frame.actual with the stored picture and fails the test
// where they differ; when `writing`, stores the frame instead and names it in `written`.
void expectStoredPicture(const Frame& frame, bool writing, std::vector<std::string>& written) {
    SCOPED_TRACE(frame.name);
    const auto actual = platform::ImageFile::load(frame.actual.string());
    ASSERT_TRUE(actual) << "no frame was written to " << frame.actual;
    if (writing) {
        fs::copy_file(frame.actual, frame.stored, fs::copy_options::overwrite_existing);
        fs::remove(frame.actual);
        written.push_back(frame.stored.string());
        return;
    }
    const auto stored = platform::ImageFile::load(frame.stored.string());
    if (!stored) {
        ADD_FAILURE() << "no stored picture " << frame.stored << "; the frame is " << frame.actual
                      << " (look at it, then write it with EF_WRITE_GOLDEN_FRAMES=1)";
        return;
    }
    const auto c = testrig::compareFrames(*stored, *actual, kTolerance.channel);
    if (c.within(kTolerance)) {
        fs::remove(frame.actual);
        return;
    }
    tools::savePng(*testrig::differencePicture(*stored, *actual, kTolerance.channel), frame.diff.string());
    ADD_FAILURE() << frame.name << " differs from " << frame.stored << ": " << c.describe(kTolerance.channel)
                  << " (at most " << kTolerance.fraction * 100 << "% may).\n  the frame: " << frame.actual
                  << "\n  where it differs (magenta): " << frame.diff
                  << "\n  (a change meant to alter the picture writes it again with EF_WRITE_GOLDEN_FRAMES=1:"
                     " see GoldenFrameTest.cpp)";
}

void skipWhenWritten(const std::vector<std::string>& written) {
    if (written.empty()) return;
    std::string list;
    for (const auto& path : written) list += "\n  " + path;
    GTEST_SKIP() << "EF_WRITE_GOLDEN_FRAMES=1: wrote the stored pictures" << list;
}

std::string caseName(std::string name) {
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

class GoldenFrames : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenFrames, MatchTheStoredPictures) {
    auto script = replay::ReplayScript::load(std::string(EF_GOLDEN_FRAMES) + "/" + GetParam() + ".replay");
    ASSERT_FALSE(script.shots.empty()) << "a golden frame script takes screenshots";
    std::vector<Frame> frames;
    for (auto& shot : script.shots) {
        frames.emplace_back(fs::path(shot.path).stem().string());
        shot.path = frames.back().actual.string();
    }

    const auto result = replay::ReplayRunner(script).run();
    // A failed check means the run went elsewhere: the pictures then say little, and
    // are not stored.
    for (const auto& failure : result.failures) ADD_FAILURE() << GetParam() << ": " << failure;
    const bool writing = writingStoredFrames() && result.passed();

    std::vector<std::string> written;
    for (const auto& frame : frames) expectStoredPicture(frame, writing, written);
    skipWhenWritten(written);
}

INSTANTIATE_TEST_SUITE_P(Levels, GoldenFrames, ::testing::ValuesIn(scripts()),
                         [](const auto& param) { return caseName(param.param); });

// The title menu, which no replay shows (a replay starts in its level), drawn by the
// menu viewer's stand-in game after a fixed number of steps; nothing on it moves by
// itself, and nothing hovers (no pointer event reaches it).
struct MenuFrame {
    const char* name;    // the stored picture: frames/NAME.png
    const char* view;    // as ef_menushots takes it
    const char* notice;  // a notice at the foot of the screen, or ""
    int steps;
};

// Long enough to wrap: a notice of two lines, each centred in the box.
constexpr const char* kTwoLineNotice =
    "A notice stands at the foot of the screen over whatever shows. This one is long enough to need a "
    "second line, and both lines are centred in its box.";

const MenuFrame kMenuFrames[] = {
    {"title", "title", "", 20},
    // Whole (a notice fades only after 120 steps).
    {"title-notice", "title", kTwoLineNotice, 20},
};

// Names the case in gtest's messages.
void PrintTo(const MenuFrame& frame, std::ostream* out) { *out << frame.name; }

class MenuGoldenFrames : public ::testing::TestWithParam<MenuFrame> {};

TEST_P(MenuGoldenFrames, MatchTheStoredPictures) {
    const MenuFrame& shot = GetParam();
    const Frame frame(shot.name);
    {
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        platform::Application app;
        app.open(menushots::MenuShots::window());
        auto screen = engine::Engine::create<menushots::MenuShots>(shot.view);
        if (*shot.notice) screen->showNotice(shot.notice);
        ASSERT_NO_THROW(screen->shoot(app, shot.steps, frame.actual.string()));
    }
    std::vector<std::string> written;
    expectStoredPicture(frame, writingStoredFrames(), written);
    skipWhenWritten(written);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuGoldenFrames, ::testing::ValuesIn(kMenuFrames),
                         [](const auto& param) { return caseName(param.param.name); });

} // namespace
