/*
 * Tests the debug console by driving it through the process-wide stage. The fixture builds an 800
 * by 600 engine on a fake clock with a fresh scene and console. Its helpers send keyboard and
 * mouse events to the stage and advance the engine one step at a time, so each test sees input the
 * way a running game would. SetUp must reset Input and the Core statics before Engine::create,
 * then point the camera at the scene's camera and recreate the console. TearDown releases the
 * console before the engine and puts the previous clock back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Entity.hpp"
#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/debug/Console.hpp"
#include "engine/debug/LayerList.hpp"
#include "engine/utils/Input.hpp"
#include "platform/Bitmap.hpp"
#include "platform/FakeClock.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MouseEvent.hpp"
#include "platform/Stage.hpp"
#include "platform/TextField.hpp"
#include "platform/Trace.hpp"
#include "tests/common/ScratchFolder.hpp"

using engine::Console;
using engine::Entity;
using engine::Core;
using engine::Input;
using engine::Scene;
using engine::TraceCapture;

namespace {

// Key codes as the KeyboardEvent carries them. kToggle is the console's default toggleKey, which
// the mode test checks against 192.
constexpr int kToggle = 192;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kRight = 39;

// An 800 by 600 engine on the process's stage with a fresh scene and console.
class ConsoleTest : public ::testing::Test {
protected:
    // The fake clock starts at 1000. The previously installed clock is kept so TearDown can
    // reinstall it and the test leaves no clock behind.
    void SetUp() override {
        _previousClock = platform::Clock::install(std::make_shared<platform::FakeClock>(1000));
        stage.setSize(800, 600);
        stage.setMousePosition(0, 0);
        Input::reset();
        Core::_scene = std::make_shared<Scene>();
        Core::_goto.reset();
        Core::camera = &Core::_startCamera;
        Core::camera->x = Core::camera->y = 0;
        // Scene, pending goto, camera and size are cleared before Engine::create, so nothing from
        // an earlier test reaches the new engine.
        Core::width = Core::height = 0;
        engine = engine::Engine::create<engine::Engine>(800, 600, 30, true);
        Core::camera = &Core::_scene->camera;
        // Dropping any existing console makes get_console build a new one for this test.
        // Core::get_console returns the same instance until it is reset again.
        Core::_console.reset();
        console = &Core::get_console();
    }
    // The console is released before the engine. The stage pointer and camera are put back to
    // their start values so the next SetUp begins from the same state.
    void TearDown() override {
        Core::_console.reset();
        engine.reset();
        Input::reset();
        Core::stage = nullptr;
        Core::camera = &Core::_startCamera;
        platform::Clock::install(_previousClock);
    }

    // Letters carry their character code, as the window sends them.
    void key(int code, bool down) {
        // Key codes 65 to 90 carry the lowercase character code, so 65 sends 97. Every other key
        // sends 0.
        const int charCode = code >= 65 && code <= 90 ? code + 32 : 0;
        platform::KeyboardEvent event(down ? "keyDown" : "keyUp", true, false, charCode, code);
        stage.dispatchEvent(event);
    }
    // Presses and releases a key within one step.
    void tap(int code) {
        key(code, true);
        key(code, false);
        engine->step();
    }
    void mouseAt(double x, double y) { stage.setMousePosition(x, y); }
    // The stage pointer is moved before the event is dispatched, so the pointer position and the
    // event coordinates agree when the console reads either.
    void mouse(const char* type, double x, double y) {
        mouseAt(x, y);
        platform::MouseEvent event(type, true, false, x, y);
        stage.dispatchEvent(event);
    }
    // Press at (x1, y1) in one step, release at (x2, y2) in the next.
    void drag(double x1, double y1, double x2, double y2) {
        mouse("mouseDown", x1, y1);
        engine->step();
        mouse("mouseUp", x2, y2);
        engine->step();
    }
    // The entity gets a 10 by 10 hitbox, and updateLists makes the scene hold it at once. The
    // returned raw pointer stays valid only while the scene keeps its shared pointer.
    Entity* addEntity(double x, double y, int layer = 0) {
        auto e = std::make_shared<Entity>(x, y);
        e->setHitbox(10, 10, 5, 5);
        e->set_layer(layer);
        Core::_scene->add(e);
        Core::_scene->updateLists();
        return e.get();
    }
    // Enables the console and pauses it in the debug panel.
    void pauseInDebugPanel() {
        // Trace capture is declined so platform::trace output keeps its standard stdout form in
        // these tests.
        console->enable(TraceCapture::No);
        tap(kToggle);
        ASSERT_TRUE(console->get_paused());
        ASSERT_TRUE(console->get_debug());
    }

    // The stage is shared by every test in the process, which is why SetUp resizes it and resets
    // the mouse each time.
    platform::Stage& stage = platform::Stage::current();
    std::unique_ptr<engine::Engine> engine;
    Console* console = nullptr;

private:
    std::shared_ptr<platform::Clock> _previousClock;
};

// Splits at each '\n'. A trailing break adds no empty last piece and empty text yields an empty
// vector. For "a\nb\n", the pieces are "a" (break at 1) and "b" (break at 3); start then equals
// the size, so nothing more is added.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

// Counts the recorded drawing commands that hold alternative C of the Graphics command variant.
template <class C> int countCommands(const platform::Graphics& g) {
    int n = 0;
    for (const auto& c : g.commands()) n += std::holds_alternative<C>(c) ? 1 : 0;
    return n;
}

// ---- Log ----------------------------------------------------------------------------------

struct LogCase {
    // Used as the generated test name by the instantiation's name lambda.
    const char* name;
    std::vector<std::string> values;
    std::vector<std::string> expected;
};

class ConsoleLogJoin : public ConsoleTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(ConsoleLogJoin, JoinsWithBlanksAndSplitsAtLineBreaks) {
    console->log(GetParam().values);
    EXPECT_EQ(console->logLines(), GetParam().expected);
}

// Values are joined with one blank, and the result is then split at each break. For {"x\n",
// "\ny"}, the join is "x\n \ny", which gives "x", " ", "y". An empty list still yields one empty
// line.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleLogJoin,
    ::testing::Values(LogCase{"ThreeValues", {"a", "1", "null"}, {"a 1 null"}},
                      LogCase{"TwoBreaksThreeLines", {"one\ntwo\nthree"}, {"one", "two", "three"}},
                      LogCase{"EmptyPiecesKept", {"x\n", "\ny"}, {"x", " ", "y"}},
                      LogCase{"TrailingBreak", {"end\n"}, {"end", ""}},
                      LogCase{"Nothing", {}, {""}}),
    [](const auto& p) { return std::string(p.param.name); });

// A Core::log made while no console exists is dropped, not queued for the next console.
TEST_F(ConsoleTest, CoreLogReachesTheConsoleOnlyOnceItExists) {
    Core::_console.reset();
    Core::log("lost");
    console = &Core::get_console();
    Core::log("a", 1, 2.5);
    EXPECT_EQ(console->logLines(), (std::vector<std::string>{"a 1 2.5"}));
}

// enable() with no arguments captures traces and logs one banner framed by "-- " and " --".
TEST_F(ConsoleTest, TraceCaptureRoutesTracesIntoTheLogAndBack) {
    console->enable();
    ASSERT_TRUE(console->enabled());
    ASSERT_EQ(console->logLines().size(), 1u);  // the banner
    const std::string banner = console->logLines().front();
    EXPECT_EQ(banner.substr(0, 3), "-- ");
    EXPECT_EQ(banner.substr(banner.size() - 3), " --");

    // While captured, a trace prints as "Player(10): ..." with its break escaped as "\n". It goes
    // to stdout and also into the log as a single line.
    testing::internal::CaptureStdout();
    platform::trace("Player", 10, "two\nlines");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Player(10): two\\nlines\n");
    EXPECT_EQ(console->logLines().back(), "Player(10): two\\nlines");  // one line, its break escaped
    EXPECT_EQ(console->logLines().size(), 2u);

    // The console going away puts the standard trace back.
    Core::_console.reset();
    testing::internal::CaptureStdout();
    platform::trace("Player", 11, "after");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Player:11: after\n");
}

// Declining capture leaves traces in the "file:line:" form, and the log holds only the banner.
TEST_F(ConsoleTest, TraceCaptureCanBeDeclined) {
    console->enable(TraceCapture::No);
    testing::internal::CaptureStdout();
    platform::trace("Guard", 3, "seen");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Guard:3: seen\n");
    EXPECT_EQ(console->logLines().size(), 1u);
}

// While running, the strip shows only the newest line. Once paused in the output panel, the log
// shows from its start, so a line logged before enable comes first, ahead of the banner.
TEST_F(ConsoleTest, RunningStripShowsTheNewestLineAndEarlierLinesWaitForThePanel) {
    console->log({"before"});
    console->enable(TraceCapture::No);
    console->log({"newest"});
    EXPECT_EQ(console->logReadText().text(), "newest");
    console->set_debug(false);
    tap(kToggle);
    ASSERT_TRUE(console->get_paused());
    EXPECT_EQ(lines(console->logReadText().text())[0], "before");
}

// ---- Output panel window ---------------------------------------------------------------------

TEST_F(ConsoleTest, OutputPanelShowsAWindowOfTheLogByScrollPosition) {
    // Before enable the console reports 33 visible lines. After enable the count is fixed from the
    // window height.
    EXPECT_EQ(console->visibleLogLines(), 33);
    console->enable(TraceCapture::No);
    EXPECT_EQ(console->visibleLogLines(), 32);  // (600 - 60) / 16.5
    for (int i = 1; i < 100; ++i) console->log({"L" + std::to_string(i)});  // the banner is line 0
    console->set_debug(false);
    console->set_paused(true);

    struct Case {
        double scroll;
        std::string first, last;
    };
    // With 100 lines and 32 shown, the first shown line can range from 0 to 68. Scroll 0.5 starts
    // at 0.5 * 68 = 34 and ends at 34 + 31 = 65.
    for (const Case& c : {Case{0, console->logLines()[0], "L31"}, Case{0.5, "L34", "L65"}, Case{1, "L68", "L99"}}) {
        console->set_logScroll(c.scroll);
        console->updateLog();
        const auto shown = lines(console->logReadText().text());
        ASSERT_EQ(shown.size(), 32u) << c.scroll;
        EXPECT_EQ(shown.front(), c.first) << c.scroll;
        EXPECT_EQ(shown.back(), c.last) << c.scroll;
    }
}

TEST_F(ConsoleTest, ScrollThumbDragsOnlyWhenTheLogIsLongerThanThePanel) {
    console->enable(TraceCapture::No);
    console->set_debug(false);
    tap(kToggle);
    for (int i = 1; i < 32; ++i) console->log({"L" + std::to_string(i)});  // exactly 32 lines
    // The test treats x 16 and y 64 as the top of the scroll track. With exactly 32 lines the log
    // fits, so a drag on the track changes nothing.
    const double trackX = 16, trackTop = 64;
    drag(trackX, trackTop + 10, trackX, 600);
    EXPECT_EQ(console->logScroll(), 0);  // no drag: the log fits

    console->log({"one more"});
    mouse("mouseDown", trackX, trackTop + 10);
    engine->step();  // the press only tests the track
    // Moving the pointer far below the track while the button is held pins the scroll at 1.
    mouseAt(trackX, 2000);
    engine->step();
    EXPECT_EQ(console->logScroll(), 1);
    mouse("mouseUp", trackX, trackTop);
    engine->step();  // the release step still applies the pointer
    EXPECT_EQ(console->logScroll(), 0);
    mouseAt(trackX, 2000);
    engine->step();
    EXPECT_EQ(console->logScroll(), 0);  // the drag ended
}

// ---- Modes --------------------------------------------------------------------------------------

TEST_F(ConsoleTest, ToggleKeyPausesAndResumesTheEngine) {
    // Before enable, the toggle key does nothing and set_paused(true) refuses by returning false.
    tap(kToggle);
    EXPECT_FALSE(console->get_paused());  // not enabled: nothing happens
    EXPECT_FALSE(console->set_paused(true));

    console->enable();
    EXPECT_EQ(console->toggleKey, 192);
    EXPECT_FALSE(engine->paused);
    // Each tap flips the pause for both the console and the engine, and the backdrop is visible
    // only while paused.
    for (bool expected : {true, false, true}) {
        tap(kToggle);
        EXPECT_EQ(console->get_paused(), expected);
        EXPECT_EQ(engine->paused, expected);
        EXPECT_EQ(console->back().visible, expected);
    }

    // The output panel chosen while paused comes back at the next pause.
    console->set_debug(false);
    tap(kToggle);
    tap(kToggle);
    EXPECT_TRUE(console->get_paused());
    EXPECT_FALSE(console->get_debug());

    // Hidden, the console ignores its key until shown again.
    console->hide();
    EXPECT_EQ(console->sprite().stage(), nullptr);
    tap(kToggle);
    EXPECT_TRUE(console->get_paused());
    console->show();
    tap(kToggle);
    EXPECT_FALSE(console->get_paused());
}

TEST_F(ConsoleTest, MissingImagesAreReportedAndLeaveTheConsoleDisabled) {
    const std::filesystem::path home = std::filesystem::current_path();
    // Running from an empty scratch folder makes every console image fail to load. The working
    // directory is restored before any check runs.
    const testrig::ScratchFolder empty;
    std::filesystem::current_path(empty.path);
    testing::internal::CaptureStdout();
    console->enable(TraceCapture::Yes, 80);
    console->layerList().set({{1, 2}});  // rows without icons
    const std::string out = testing::internal::GetCapturedStdout();
    std::filesystem::current_path(home);

    // The failure is reported on stdout, but the requested key 80 is still stored. The console
    // stays disabled, off the stage, with an empty log, and refuses set_debug.
    EXPECT_NE(out.find("Missing console image \"gfx/debug/console_logo.png\""), std::string::npos) << out;
    EXPECT_FALSE(console->enabled());
    EXPECT_EQ(console->toggleKey, 80);
    EXPECT_EQ(console->sprite().stage(), nullptr);
    EXPECT_TRUE(console->logLines().empty());  // no banner, no capture
    EXPECT_FALSE(console->set_debug(true));
    tap(80);
    EXPECT_FALSE(console->get_paused());
    // The layer list still builds its single row even though the console is disabled.
    EXPECT_EQ(console->layerList().labels().size(), 1u);
}

TEST_F(ConsoleTest, SecondEnableOnlyChangesTheKeyAndResizeRebuildsTheBackdrop) {
    console->enable(TraceCapture::No);
    // The second enable keeps the first call's choice to decline capture and changes only the key,
    // so the "Door" trace still prints in standard form.
    console->enable(TraceCapture::Yes, 80);
    EXPECT_EQ(console->toggleKey, 80);
    EXPECT_EQ(console->logLines().size(), 1u);
    testing::internal::CaptureStdout();
    platform::trace("Door", 1, "open");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Door:1: open\n");  // still not captured

    const auto& back = console->back().bitmapData;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 800);
    EXPECT_EQ(back->getPixel32(0, 0) & 0xFFFFFF, 0u);  // white sheet inverted
    // The backdrop pixel has black RGB and an alpha of about half, checked to within 1 of 127.5.
    EXPECT_NEAR(static_cast<double>(back->getPixel32(0, 0) >> 24), 127.5, 1);

    // A window resize rebuilds the backdrop at the new size, but the visible line count set by
    // enable stays 32.
    stage.resizeWindow(640, 480);
    ASSERT_TRUE(console->back().bitmapData);
    EXPECT_EQ(console->back().bitmapData->width(), 640);
    EXPECT_EQ(console->back().bitmapData->height(), 480);
    EXPECT_EQ(console->visibleLogLines(), 32);  // fixed by enable
}

TEST_F(ConsoleTest, RunningReadOutsShowFrameRateEntitiesAndMemory) {
    console->enable(TraceCapture::No);
    for (int i = 0; i < 12; ++i) addEntity(10.0 * i, 10);
    // A frame rate of 30.9 is shown truncated as "FPS: 30".
    Core::frameRate = 30.9;
    console->update();
    EXPECT_EQ(console->fpsReadText().text(), "FPS: 30");
    EXPECT_EQ(console->entReadText().text(), "12 Entities");
    const std::string mem = console->memReadText().text();
    EXPECT_EQ(mem.substr(0, 5), "Mem: ");
    EXPECT_EQ(mem.substr(mem.size() - 2), "MB");
}

TEST_F(ConsoleTest, NarrowWindowUsesTheSmallLayout) {
    // A 400 by 300 window gives the small layout: an 8 point log font, the read button at x 180,
    // and a memory read-out without the "Mem:" prefix but still ending in "MB".
    Core::windowWidth = 400;
    Core::windowHeight = 300;
    console->enable(TraceCapture::No);
    EXPECT_EQ(console->visibleLogLines(), 28);  // (300 - 60) / 8.5
    EXPECT_EQ(console->butRead().x, 180);
    EXPECT_EQ(console->logReadText().defaultTextFormat().size, 8);
    console->update();
    const std::string mem = console->memReadText().text();
    EXPECT_NE(mem.substr(0, 4), "Mem:");
    EXPECT_EQ(mem.substr(mem.size() - 2), "MB");
}

TEST_F(ConsoleTest, PlayAndStepButtonsDriveTheEngineWhileTheConsoleStaysPaused) {
    pauseInDebugPanel();
    addEntity(100, 100);
    const platform::Point play = console->butPlay().localToGlobal(platform::Point(2, 2));
    // Pressing play unpauses the engine while the console itself stays paused. The release between
    // presses lets the second press count as a new click, which pauses the engine again.
    mouse("mouseDown", play.x, play.y);
    engine->step();
    EXPECT_FALSE(engine->paused);
    EXPECT_TRUE(console->get_paused());
    mouse("mouseUp", play.x, play.y);
    engine->step();
    mouse("mouseDown", play.x, play.y);
    engine->step();
    EXPECT_TRUE(engine->paused);
    EXPECT_TRUE(console->get_paused());

    // The step button refetches the lists after one update.
    const platform::Point step = console->butStep().localToGlobal(platform::Point(2, 2));
    mouse("mouseUp", step.x, step.y);
    engine->step();
    // The entity is added before the step press. Seeing "2 Entities" afterwards shows the step
    // button refetched the lists after its update.
    addEntity(200, 100);
    mouse("mouseDown", step.x, step.y);
    engine->step();
    EXPECT_EQ(console->entityList().size(), 2u);
    EXPECT_EQ(console->entReadText().text(), "2 Entities");
}

// ---- Watch list and the debug read-out ---------------------------------------------------------

TEST_F(ConsoleTest, DebugReadShowsTheWatchedFieldsOfTheOneSelectedEntity) {
    Entity* e = addEntity(100, 50);
    e->width = 20;
    pauseInDebugPanel();
    // Watch names are appended after the default x and y, and unknown names stay in the list. The
    // expected tail shows that "nosuch" produces no line in the read-out.
    Core::watch("width", "nosuch");
    EXPECT_EQ(console->watchList(), (std::vector<std::string>{"x", "y", "width", "nosuch"}));
    console->selectAll();
    engine->step();
    const std::string text = console->debReadText().text();
    // With exactly one entity selected, the read-out ends with a class heading and one "name:
    // value" line per watched field it can show.
    const std::string tail = "\n\n- engine.Entity -\n\nx: 100\ny: 50\nwidth: 20";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(text.substr(0, 7), "Mouse: ");

    // An entity following the camera shows its stored position.
    Core::camera->x = 7;
    // With the camera at x 7, a camera-following entity still shows its stored x of 100.
    e->followCamera = true;
    engine->step();
    EXPECT_NE(console->debReadText().text().find("\nx: 100\n"), std::string::npos);

    addEntity(110, 50);
    engine->step();
    console->selectAll();
    engine->step();
    const std::string many = console->debReadText().text();
    // With more than one entity selected, the fields are replaced by a "Selected:" count.
    EXPECT_EQ(many.substr(many.size() - 13), "\n\nSelected: 2");
}

// ---- Selection -----------------------------------------------------------------------------------

struct DragCase {
    const char* name;
    double x1, y1, x2, y2;
    // The drag coordinates are stage coordinates, and they equal world coordinates because SetUp
    // puts the camera at 0, 0.
    std::vector<int> selected;  // indices of the entities
};

class ConsoleSelection : public ConsoleTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ConsoleSelection, SelectsTheEntitiesUnderTheDraggedRectangle) {
    std::vector<Entity*> es = {addEntity(100, 100), addEntity(200, 100), addEntity(300, 300)};
    pauseInDebugPanel();
    const DragCase& c = GetParam();
    drag(c.x1, c.y1, c.x2, c.y2);
    std::vector<Entity*> expected;
    for (int i : c.selected) expected.push_back(es[static_cast<std::size_t>(i)]);
    std::vector<Entity*> selected = console->selectList();
    std::sort(expected.begin(), expected.end());
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, expected);
}

// The rectangle from 90,90 to 210,110 covers the entities at 100 and 200 in either drag direction.
// A click at 102,97 hits the first entity's mark while 104,100 misses. A drag starting on the top
// bar at y 10 selects nothing, even though its rectangle covers all three entities.
INSTANTIATE_TEST_SUITE_P(Console, ConsoleSelection,
                         ::testing::Values(DragCase{"LeftToRight", 90, 90, 210, 110, {0, 1}},
                                           DragCase{"RightToLeft", 210, 110, 90, 90, {0, 1}},
                                           DragCase{"ClickOnTheMark", 102, 97, 102, 97, {0}},
                                           DragCase{"ClickBesideTheMark", 104, 100, 104, 100, {}},
                                           DragCase{"OnTheTopBarDoesNothing", 100, 10, 300, 310, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ConsoleTest, ControlClickTogglesAndSelectAllFlips) {
    Entity* a = addEntity(100, 100);
    Entity* b = addEntity(200, 100);
    pauseInDebugPanel();
    drag(100, 100, 100, 100);
    // While control is held, each click toggles one entity in or out of the selection. The
    // selection list keeps the order in which entities were added to it.
    key(kControl, true);
    drag(200, 100, 200, 100);
    EXPECT_EQ(console->selectList(), (std::vector<Entity*>{a, b}));
    drag(100, 100, 100, 100);
    EXPECT_EQ(console->selectList(), (std::vector<Entity*>{b}));
    key(kControl, false);

    // Each tap of code 65 flips between selecting every entity and selecting none.
    tap(65);
    EXPECT_EQ(console->selectList().size(), 2u);
    tap(65);
    EXPECT_TRUE(console->selectList().empty());
}

TEST_F(ConsoleTest, SelectedEntityDestroyedMeanwhileDropsOutOfTheLists) {
    Entity* a = addEntity(100, 100);
    pauseInDebugPanel();
    console->selectAll();
    // Removing the selected entity and updating the lists destroys it. Stepping, rendering and
    // moving afterwards are expected to leave both console lists empty.
    Core::_scene->remove(a);
    Core::_scene->updateLists();  // the scene lets go of it: destroyed
    engine->step();
    console->renderEntities();
    console->moveSelected(1, 1);
    EXPECT_TRUE(console->selectList().empty());
    EXPECT_TRUE(console->entityList().empty());
}

TEST_F(ConsoleTest, OverlayOutlinesBoxesMarksAndMasks) {
    addEntity(100, 100);
    auto bare = std::make_shared<Entity>(300, 300);  // 0 by 0: only its mark
    Core::_scene->add(bare);
    Core::_scene->updateLists();
    pauseInDebugPanel();
    const platform::Graphics& g = console->entScreen().graphics();
    EXPECT_TRUE(console->entScreen().visible);
    // One rectangle outlines the single hitbox, and there are two ellipses, one mark per entity.
    EXPECT_EQ(countCommands<platform::Graphics::DrawRect>(g), 1);
    EXPECT_EQ(countCommands<platform::Graphics::DrawEllipse>(g), 2);
}

// ---- Moving and panning ---------------------------------------------------------------------

TEST_F(ConsoleTest, ShiftArrowsPanTheCameraWhileHeldOrNudgeTheSelectionPerPress) {
    Entity* e = addEntity(100, 100);
    pauseInDebugPanel();
    // With shift held, a held arrow key pans the camera one pixel each step, so two steps give x
    // 2.
    key(kShift, true);
    key(kRight, true);
    engine->step();
    engine->step();
    EXPECT_EQ(Core::camera->x, 2);  // one pixel per step while held
    EXPECT_EQ(Core::camera->y, 0);
    key(kRight, false);

    console->selectAll();
    ASSERT_EQ(console->selectList().size(), 1u);
    // With a selection, the same held arrow moves the selection only once per press and leaves the
    // camera where it was.
    key(kRight, true);
    engine->step();
    engine->step();  // still held: no second move
    EXPECT_EQ(e->get_x(), 101);
    key(kRight, false);
    tap(kRight);
    EXPECT_EQ(e->get_x(), 102);
    EXPECT_EQ(Core::camera->x, 2);
}

TEST_F(ConsoleTest, ShiftDragMovesTheSelectionOrPansTheCamera) {
    Entity* e = addEntity(100, 100);
    pauseInDebugPanel();
    key(kShift, true);
    // With nothing selected, dragging by -10,-20 moves the camera by +10,+20 so the view follows
    // the pointer.
    drag(400, 300, 390, 280);  // nothing selected: the view follows the pointer
    EXPECT_EQ(Core::camera->x, 10);
    EXPECT_EQ(Core::camera->y, 20);

    console->selectAll();
    // With a selection, the drag delta of 7,3 moves the entity and leaves the camera untouched.
    drag(400, 300, 407, 303);
    EXPECT_EQ(e->get_x(), 107);
    EXPECT_EQ(e->get_y(), 103);
    EXPECT_EQ(Core::camera->x, 10);
}

// ---- Layer panel ---------------------------------------------------------------------------------

TEST_F(ConsoleTest, LayerPanelListsLayersAscendingThenMasks) {
    // Layer 7 is hidden before the panel is filled, so its row comes out showing the inactive
    // icon.
    Core::_scene->showLayer(7, false);
    auto& panel = console->layerList();
    // Each entry pairs a layer with its count. Layer 2 with a count of 0 gets no row. Calling set
    // twice checks that a repeat builds no duplicate rows.
    panel.set({{0, 3}, {2, 0}, {-1, 5}, {7, 1}});
    panel.set({{0, 3}, {2, 0}, {-1, 5}, {7, 1}});
    ASSERT_EQ(panel.labels().size(), 3u);
    int k = 0;
    for (const auto& [layer, count, visible] :
         {std::tuple{-1, 5, true}, std::tuple{0, 3, true}, std::tuple{7, 1, false}}) {
        const auto& row = *panel.labels().at(layer);
        // Rows are 20 apart from y 5 in ascending layer order, so the Masks row after three rows
        // sits at 5 + 20 * 3 = 65.
        EXPECT_EQ(row.y, 5 + 20 * k++);
        EXPECT_EQ(row.label->text(), "Layer " + std::to_string(layer) + " [" + std::to_string(count) + "]");
        EXPECT_EQ(row.display, visible);
        EXPECT_EQ(row.contains(row.active.get()), visible);
        EXPECT_EQ(row.contains(row.inactive.get()), !visible);
    }
    ASSERT_NE(panel.maskLabel(), nullptr);
    EXPECT_EQ(panel.maskLabel()->y, 65);
    EXPECT_EQ(panel.numChildren(), 5);  // clip, three rows, Masks

    // With no layers the panel keeps only its clip and the Masks row, which moves up to y 5.
    panel.set({});
    EXPECT_EQ(panel.maskLabel()->y, 5);
    EXPECT_EQ(panel.numChildren(), 2);
}

TEST_F(ConsoleTest, LayerAndMaskRowsSwitchWhatIsDrawn) {
    addEntity(100, 100, 3);
    pauseInDebugPanel();
    auto& panel = console->layerList();
    ASSERT_EQ(panel.labels().count(3), 1u);
    auto row = panel.labels().at(3);
    platform::MouseEvent click("click");
    // A click on a layer's label hides that layer in the scene, flips the row, and takes its
    // entities off the overlay.
    row->label->dispatchEvent(click);
    EXPECT_FALSE(Core::_scene->layerVisible(3));
    EXPECT_FALSE(row->display);
    EXPECT_TRUE(console->screenList().empty());  // a hidden layer is off the overlay

    platform::MouseEvent maskClick("click");
    // Each click on the Masks label toggles debugDraw.
    panel.maskLabel()->label->dispatchEvent(maskClick);
    EXPECT_FALSE(console->debugDraw);
    platform::MouseEvent again("click");
    panel.maskLabel()->label->dispatchEvent(again);
    EXPECT_TRUE(console->debugDraw);
}

} // namespace
