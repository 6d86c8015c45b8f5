// Teardown: what an attempt made is released, and repeated attempts do not pile up.

#include "tests/play/LevelTestFixture.hpp"

#include <malloc.h>

#include "game/play/HUDView.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/CollabImage.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/PlatformTile.hpp"

using namespace leveltest;

namespace {

// Weak references to a sample of what one attempt makes.
struct AttemptObjects {
    std::vector<std::weak_ptr<void>> objects;

    explicit AttemptObjects(const game::BaseLevel& l) {
        auto keep = [this](const auto& p) { objects.push_back(std::weak_ptr<void>(p)); };
        keep(l.PlayerModel);
        keep(l.PlayerController);
        keep(l.PlayerView);
        keep(l.PlayerHud);
        keep(l.Area);
        keep(l.Lock);
        keep(l.Background1);
        // (The canvases themselves go back to a pool for the next build.)
        keep(l.Background1->StartScreen);
        keep(l.StaticPlatforms->PresentScreen);
        keep(l.PlatformTiles.front());
        keep(l.Doors.front());
        keep(l.Cameras.front());
        keep(l.Cameras.front()->LOV);
        keep(l.MovingPlatforms.front());
        keep(l.Enemies.front()->Model);
        keep(l.MiscTiles.front());
    }
    int alive() const {
        int n = 0;
        for (const auto& o : objects) n += !o.expired();
        return n;
    }
};

} // namespace

TEST_F(LevelTest, UnloadReleasesEverythingTheAttemptMade) {
    FixtureLevel& l = load([](FixtureLevel& f) { f.textEras = {{true, true}}; });
    step();
    const std::weak_ptr<void> text = l.AddedText.front();
    AttemptObjects made(l);
    l.State = "Win";
    step(3);
    ASSERT_EQ(l.State, "Done2");
    // The scene still exists (the engine holds it until the next load); its entities do not.
    EXPECT_EQ(l.Area->get_count(), 0);
    // The stage's keys reach the level no more.
    key("keyDown", 80);
    EXPECT_FALSE(l.isPaused);
    EXPECT_FALSE(l.isKeyDown(80));
    EXPECT_EQ(l.numChildren(), 0);
    EXPECT_TRUE(l.InteractiveObjects.empty() && l.PlatformTiles.empty() && l.Doors.empty() && l.Cameras.empty() &&
                l.MiscTiles.empty() && l.Enemies.empty() && l.MovingPlatforms.empty() && l.AddedText.empty());
    EXPECT_EQ(l.PlatformMap.size(), 1u);
    EXPECT_EQ(l.PlayerModel, nullptr);
    // Loading again replaces the scenes; then nothing of the first attempt is left.
    l.Load(0);
    EXPECT_EQ(made.alive(), 0);
    EXPECT_TRUE(text.expired());
}

TEST_F(LevelTest, HundredAttemptsDoNotGrowMemory) {
    FixtureLevel& l = load();
    // One attempt played to its end; the main game class would load it again.
    auto playAttempt = [&] {
        step();
        l.State = "Win";
        step(3);
        l.Load(0);
    };
    for (int i = 0; i < 5; ++i) playAttempt();
    const std::size_t before = mallinfo2().uordblks;
    const std::size_t eventsBefore = l.events.size();
    for (int i = 0; i < 95; ++i) playAttempt();
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_EQ(l.events.size(), eventsBefore + 95);
    // Allocators under sanitizers report nothing here; the weak references above
    // cover them.
    if (before > 0) {
        EXPECT_LT(after, before + 256 * 1024) << "before " << before << ", after " << after;
    }
}

// Objects handed out by name and kept past their level point into nothing of it: a
// guard's grid reads as none, and the interaction callbacks of the level's tiles, read
// by name, do nothing once called.
TEST_F(LevelTest, ObjectsKeptByNamePastTheLevelReadNothingOfIt) {
    FixtureLevel& l = load();
    step();
    const auto object = [](const engine::FieldValue& v) { return std::get<std::shared_ptr<engine::Object>>(v); };
    const auto list = [](const engine::FieldValue& v) { return std::get<engine::FieldList>(v).items; };
    const auto enemies = list(l.getValue("Enemies"));
    ASSERT_FALSE(enemies.empty());
    const auto guard = object(object(enemies.front())->getValue("Model"));
    ASSERT_NE(guard->getValue("PlatformMap"), engine::FieldValue{});
    std::vector<std::shared_ptr<engine::Object>> tiles;
    std::vector<engine::FieldFunction> callbacks;
    for (const auto& v : list(l.getValue("InteractiveObjects"))) {
        tiles.push_back(object(v));
        for (const char* name : {"InteractPassive", "InteractPassiveFinished", "InteractActive", "InteractActiveFinished"}) {
            const engine::FieldValue callback = tiles.back()->getValue(name);
            if (const auto* f = std::get_if<engine::FieldFunction>(&callback)) callbacks.push_back(*f);
        }
    }
    ASSERT_FALSE(callbacks.empty());

    engine->level = nullptr;
    level.reset();
    EXPECT_EQ(guard->getValue("PlatformMap"), engine::FieldValue{});
    for (const auto& call : callbacks) EXPECT_EQ(call(), engine::FieldValue{}) << call.name();
}

