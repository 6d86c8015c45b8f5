/*
 * Checks the order in which a Scene renders its entities and graphics. Logged entities append
 * their tag, and their interpolation calls, to a log the fixture points g_log at in SetUp and
 * clears in TearDown. add() refreshes the scene's lists at once, so every entity added is in the
 * lists that render walks. The second test records the tiles the scene's sprite draws over two
 * hardware frames.
 */
#include "GraphicsFixture.hpp"

#include <string>

#include "engine/Entity.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Image.hpp"

using namespace gfxtest;
using engine::Entity;
using engine::Scene;

namespace {
// Null outside a test; Logged dereferences it, so a Logged may only render or interpolate while a
// SceneRender fixture is set up.
std::vector<std::string>* g_log = nullptr;

class Logged : public Entity {
    EF_CLASS(Logged, "tests.graphics.Logged")
public:
    explicit Logged(std::string tag, int layer) : _tag(std::move(tag)) { set_layer(layer); }
    // The step is logged times ten, truncated: render(0.5) logs "tag:i5".
    void Interlop(double t) override { g_log->push_back(_tag + ":i" + std::to_string(static_cast<int>(t * 10))); }
    void render() override { g_log->push_back(_tag); }

private:
    std::string _tag;
};
} // namespace

class SceneRender : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        g_log = nullptr;
        GraphicsTest::TearDown();
    }
    std::shared_ptr<Logged> add(const std::string& tag, int layer) {
        // Without updateLists the entity would not be in the render lists until the scene updated
        // them itself.
        auto e = scene->add(std::make_shared<Logged>(tag, layer));
        scene->updateLists();
        return e;
    }
    std::vector<std::string> log;
    std::shared_ptr<Scene> scene = std::make_shared<Scene>();
};

TEST_F(SceneRender, HigherLayersFirstLaterArrivalsOnTopWithInterpolation) {
    auto a = add("a", 100);
    add("b", 200);
    auto c = add("c", 100);
    add("d", 150);
    // Layer 200 before 150 before 100; within layer 100, a arrived first and is drawn first, so c
    // lands on top.
    scene->render(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"b:i5", "b", "d:i5", "d", "a:i5", "a", "c:i5", "c"}));
    log.clear();
    scene->bringForward(a.get());
    c->visible = false;
    // With the scene inactive the expected log has no interpolation entries; hidden c and layer
    // 150 drop out, and a still follows b because layers order first.
    scene->active = false;
    scene->showLayer(150, false);
    scene->render(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST_F(SceneRender, HardwareFramesReplaceTheSpritesDrawingAndFlushAtTheEnd) {
    auto image = std::make_shared<engine::graphics::Image>(sheet(4, 4), nullptr, "pic");
    scene->addGraphic(image, 10, 5, 6);
    scene->addGraphic(image, 20, 1, 2);
    scene->updateLists();
    for (int frame = 0; frame < 2; ++frame) {
        scene->render(0);
        platform::Stage own;
        // The sprite goes onto a fresh stage each frame, so it is taken off again at the end of
        // the loop.
        own.addChild(scene->sprite);
        recorder.record(own);
        // Each frame replaces the last; layer 20 is drawn first. (In the second
        // frame the data's recorded layer is the stale 10, so both tiles may
        // share one draw: the order is what counts.)
        std::vector<double> xs;
        for (const auto& d : recorder.tileDraws)
            for (int i = 0; i < d.count; i += 11) xs.push_back(d.data[static_cast<std::size_t>(i)]);
        EXPECT_EQ(xs, (std::vector<double>{1, 5})) << frame;
        own.removeChild(scene->sprite.get());
    }
}
