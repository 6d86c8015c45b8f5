#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "engine/utils/Draw.hpp"
#include "engine/utils/Input.hpp"
#include "platform/FakeClock.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/Stage.hpp"
#include "platform/TimerQueue.hpp"

using engine::Engine;
using engine::Core;
using engine::Input;
using engine::Scene;

namespace {

// Records what the loop calls.
class LoopEngine : public Engine {
public:
    using Engine::Engine;
    int steps = 0;
    int inits = 0;
    int resizes = 0;
    std::vector<double> fractions;
    void preRender() override { ++steps; }
    void render(double fraction) override {
        fractions.push_back(fraction);
        Engine::render(fraction);
    }
    void init() override { ++inits; }
    void resize() override {
        ++resizes;
        Engine::resize();
    }
};

// Records its life cycle in a shared log.
class LogScene : public Scene {
public:
    LogScene(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void begin() override { _log.push_back(_name + ".begin"); }
    void end() override { _log.push_back(_name + ".end"); }
    void update() override {
        _log.push_back(_name + ".update");
        Scene::update();
    }
    void focusLost() override { _log.push_back(_name + ".focusLost"); }
    void focusGained() override { _log.push_back(_name + ".focusGained"); }

private:
    std::string _name;
    std::vector<std::string>& _log;
};

constexpr double kStart = 1000;

class EngineLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousClock = platform::Clock::install(clock);
        stage.setSize(800, 600);
        Input::reset();
        Core::_scene = std::make_shared<Scene>();
        Core::_goto.reset();
        Core::camera = &Core::_startCamera;
        Core::width = Core::height = 0;
        engine = Engine::create<LoopEngine>(800, 600, 30, true);
    }
    void TearDown() override {
        engine.reset();
        Input::reset();
        Core::stage = nullptr;
        platform::Clock::install(_previousClock);
    }
    // Moves the clock and lets the platform's timers fire, as the event loop does.
    void tickAt(double ms) {
        clock->set(ms);
        platform::TimerQueue::current().runDue();
    }

    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>(kStart);
    platform::Stage& stage = platform::Stage::current();
    std::unique_ptr<LoopEngine> engine;

private:
    std::shared_ptr<platform::Clock> _previousClock;
};

struct LoopCase {
    const char* name;
    std::vector<double> ticks;  // clock readings after the start, in order
    int steps;
    std::vector<double> fractions;  // one per drawn frame
};

class EngineLoopTicks : public EngineLoopTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(EngineLoopTicks, RunWholeStepsAndDrawWithTheLeftover) {
    const LoopCase& c = GetParam();
    for (double t : c.ticks) tickAt(kStart + t);
    EXPECT_EQ(engine->steps, c.steps);
    ASSERT_EQ(engine->fractions.size(), c.fractions.size());
    for (std::size_t i = 0; i < c.fractions.size(); ++i) EXPECT_DOUBLE_EQ(engine->fractions[i], c.fractions[i]) << i;
}

// 1000 / 30 as the loop computes it.
const double kRate = 1000.0 / 30;

// The fraction after the stall's sixth step, with the loop's own arithmetic:
// 200 ms less five steps, plus the next 4 ms tick, less one step.
double afterStall() {
    double delta = 200;
    for (int i = 0; i < 5; ++i) delta -= kRate;
    delta += 4;
    delta -= kRate;
    return delta / kRate;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, EngineLoopTicks,
    ::testing::Values(
        LoopCase{"NoRenderWithoutAStep", {4, 8, 12, 16, 20, 24, 28, 32}, 0, {}},
        LoopCase{"FirstStep", {4, 8, 12, 16, 20, 24, 28, 32, 36}, 1, {(36 - kRate) / kRate}},
        LoopCase{"TwoStepsInOneTick", {70}, 2, {(70 - 2 * kRate) / kRate}},
        // The backlog is cut to 200 ms: five steps leave 33.33333333333329 ms,
        // just short of a sixth, which runs at the next tick.
        LoopCase{"StallOfOneSecond", {1000, 1004}, 6, {0.9999999999999987, afterStall()}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EngineLoopTest, StallFractionIsExact) {
    tickAt(kStart + 1000);
    EXPECT_EQ(engine->steps, 5);
    EXPECT_EQ(engine->fractions.back(), 0.9999999999999987);
    EXPECT_EQ(engine->delta(), 33.33333333333329);
    tickAt(kStart + 1004);
    EXPECT_EQ(engine->steps, 6);
}

TEST_F(EngineLoopTest, PausedStepsOnlyAdvanceInputAndConsole) {
    engine->paused = true;
    Core::get_console();
    platform::KeyboardEvent down("keyDown", true, false, 97, 65);
    stage.dispatchEvent(down);
    ASSERT_TRUE(Input::pressed(65));
    tickAt(kStart + 40);
    EXPECT_EQ(engine->steps, 0);
    EXPECT_TRUE(engine->fractions.empty());
    EXPECT_FALSE(Input::pressed(65));  // the input snapshot still ran
    engine->paused = false;
    tickAt(kStart + 80);
    EXPECT_EQ(engine->steps, 1);
    EXPECT_EQ(engine->fractions.size(), 1u);
    Core::_console.reset();
}

TEST_F(EngineLoopTest, SubclassOverridesRunOnceTheObjectExists) {
    EXPECT_EQ(engine->inits, 1);
    EXPECT_GE(engine->resizes, 1);
    EXPECT_EQ(Core::engine, engine.get());
    EXPECT_EQ(Core::stage, &stage);
    EXPECT_EQ(Core::width, 800);
    EXPECT_EQ(Core::halfHeight, 300);
    EXPECT_EQ(stage.frameRate, 30);
    engine->start();
    EXPECT_EQ(engine->inits, 1);
}

TEST_F(EngineLoopTest, SceneSwitchHappensAtTheNextUpdate) {
    std::vector<std::string> log;
    auto a = std::make_shared<LogScene>("A", log);
    auto b = std::make_shared<LogScene>("B", log);
    auto c = std::make_shared<LogScene>("C", log);
    Core::set_scene(a);
    engine->step();
    ASSERT_EQ(Core::get_scene(), a);
    EXPECT_EQ(Core::camera, &a->camera);
    EXPECT_TRUE(a->sprite->parent() == engine.get());
    log.clear();

    Core::set_scene(b);
    Core::set_scene(c);  // only C becomes current; B is never begun
    EXPECT_EQ(Core::get_scene(), a);
    engine->step();
    EXPECT_EQ(Core::get_scene(), c);
    EXPECT_EQ(log, (std::vector<std::string>{"A.end", "C.begin", "C.update"}));
    EXPECT_EQ(a->sprite->parent(), nullptr);
    log.clear();

    Core::set_scene(b);
    Core::set_scene(nullptr);  // cancels
    engine->step();
    EXPECT_EQ(log, (std::vector<std::string>{"C.update"}));
    log.clear();

    Core::set_scene(b);
    Core::set_scene(c);  // the current scene as the pending one: ended and begun again
    engine->step();
    EXPECT_EQ(log, (std::vector<std::string>{"C.end", "C.begin", "C.update"}));
    EXPECT_EQ(Core::set_scene(c), c);  // nothing pending, current: no switch
    EXPECT_TRUE(Core::gotoIsNull());
}

// Drawing follows the current scene's camera: a scene that was drawn, then
// replaced and freed, leaves nothing behind that still points into it.
TEST_F(EngineLoopTest, DrawFollowsTheCameraOfTheSceneThatIsCurrent) {
    auto a = std::make_shared<Scene>();
    a->camera = platform::Point(7, 7);
    Core::set_scene(a);
    engine->step();
    engine->render(0);
    ASSERT_EQ(Core::get_scene(), a);

    auto b = std::make_shared<Scene>();
    b->camera = platform::Point(3, 4);
    Core::set_scene(b);
    a.reset();
    engine->checkScene();  // the engine held the last reference to A
    ASSERT_EQ(Core::get_scene(), b);
    EXPECT_EQ(Core::camera, &b->camera);
    EXPECT_EQ(engine::Draw::statics().getValue("_camera"), engine::FieldValue(platform::Point(3, 4)));

    // A target given the current camera follows it to the next scene too.
    engine::Draw::setTarget(nullptr, Core::camera);
    Core::set_scene(std::make_shared<Scene>());
    b.reset();
    engine->checkScene();
    EXPECT_EQ(engine::Draw::statics().getValue("_camera"), engine::FieldValue(platform::Point(0, 0)));
    engine::Draw::resetTarget();
}

TEST_F(EngineLoopTest, FocusReachesTheEngineAndTheScene) {
    std::vector<std::string> log;
    Core::set_scene(std::make_shared<LogScene>("A", log));
    engine->step();
    log.clear();
    stage.dispatchEvent(platform::Event("deactivate"));
    EXPECT_FALSE(Core::focused);
    stage.dispatchEvent(platform::Event("activate"));
    EXPECT_TRUE(Core::focused);
    EXPECT_EQ(log, (std::vector<std::string>{"A.focusLost", "A.focusGained"}));
}

TEST_F(EngineLoopTest, AStageResizeScalesTheViewAndKeepsTheLogicalSize) {
    stage.setSize(1600, 1200);
    stage.dispatchEvent(platform::Event("resize"));
    EXPECT_EQ(Core::screen->fullScaleX, 2);
    EXPECT_EQ(Core::screen->fullScaleY, 2);
    EXPECT_EQ(Core::windowWidth, 1600);
    EXPECT_EQ(Core::width, 800);
    EXPECT_EQ(Core::height, 600);
    EXPECT_EQ(Core::halfWidth, 400);
    EXPECT_EQ(Core::bounds, platform::Rectangle(0, 0, 800, 600));

    // A stage without a size yet (no window) divides by nothing: the view stays unscaled.
    stage.setSize(0, 0);
    stage.dispatchEvent(platform::Event("resize"));
    EXPECT_EQ(Core::screen->fullScaleX, 1);
    EXPECT_EQ(Core::width, 800);
    stage.setSize(800, 600);
}

TEST_F(EngineLoopTest, FrameRateIsTheMeanOfTheLastTenFrames) {
    // Frames 100 ms apart, then 50 ms apart: after ten of the latter the mean is 50 ms.
    double t = kStart;
    for (int i = 0; i < 3; ++i) tickAt(t += 100);
    for (int i = 0; i < 10; ++i) tickAt(t += 50);
    EXPECT_DOUBLE_EQ(Core::frameRate, 20);
}

TEST_F(EngineLoopTest, VariableStepModeRunsOneCappedStepPerFrame) {
    engine.reset();
    auto variable = Engine::create<LoopEngine>(800, 600, 60, false);
    clock->set(kStart + 500);
    variable->dispatchEvent(platform::Event("enterFrame"));
    EXPECT_EQ(variable->steps, 1);
    EXPECT_EQ(variable->fractions, (std::vector<double>{0}));
    EXPECT_DOUBLE_EQ(Core::elapsed, variable->maxElapsed);
    clock->set(kStart + 510);
    variable->dispatchEvent(platform::Event("enterFrame"));
    EXPECT_DOUBLE_EQ(Core::elapsed, 0.010);
    EXPECT_EQ(variable->steps, 2);
}

TEST(EngineConstruction, KeepsAnEarlierSeedAndRejectsABadFrameRate) {
    engine::Input::reset();
    Core::set_randomSeed(1234);
    {
        Engine e(800, 600, 30, true);
        EXPECT_EQ(Core::randomSeed, 1234);
    }
    EXPECT_EQ(Core::engine, nullptr);
    EXPECT_THROW(Engine(800, 600, 0, true), std::invalid_argument);
    engine::Input::reset();
    Core::stage = nullptr;
}

} // namespace
