// Scene membership: deferred queues, update order, recycling and the name registry.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Scene.hpp"

using engine::Entity;
using engine::Scene;

namespace {

// Logs its hooks into a shared journal; optional actions run inside them.
class Probe : public Entity {
    EF_CLASS(Probe, "tests.Probe")
public:
    // With a null journal nothing is logged. Entries are the tag and the hook name joined by a
    // dot.
    explicit Probe(std::vector<std::string>* journal = nullptr, std::string tag = "") : log(journal), id(std::move(tag)) {}
    void added() override {
        note("added");
        // The note is logged before the optional action, so the journal lists a hook before
        // anything the action sets off.
        if (onAdded) onAdded();
    }
    void removed() override {
        note("removed");
        if (onRemoved) onRemoved();
    }
    void update() override {
        note("update");
        if (onUpdate) onUpdate();
    }

    std::vector<std::string>* log;
    std::string id;
    std::function<void()> onAdded;
    std::function<void()> onRemoved;
    std::function<void()> onUpdate;

private:
    void note(const std::string& what) {
        if (log) log->push_back(id + "." + what);
    }
};

class Other : public Entity {
    EF_CLASS(Other, "tests.Other")
};

// Counts its update calls, so a test can check that graphics of inactive entities are still
// updated.
class CountingGraphic : public engine::Graphic {
public:
    void update() override { ++updates; }
    int updates = 0;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Core::fixed = true; }
    void TearDown() override { engine::Core::fixed = false; }

    // Each probe logs into the fixture's shared journal.
    std::shared_ptr<Probe> probe(const std::string& tag) { return std::make_shared<Probe>(&journal, tag); }

    Scene scene;
    std::vector<std::string> journal;
};

TEST_F(SceneTest, AdditionWaitsForUpdateListsWithPendingAdditions) {
    auto e = scene.add(probe("e"));
    // updateLists(false) does not apply pending additions. Only the default call at 630 makes the
    // entity a member and runs added.
    scene.updateLists(false);
    EXPECT_EQ(e->get_scene(), nullptr);
    EXPECT_EQ(scene.get_count(), 0);
    scene.updateLists();
    EXPECT_EQ(e->get_scene(), &scene);
    EXPECT_EQ(scene.get_count(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"e.added"}));
}

// Scripts of queue operations before one updateLists(): what joins and which hooks run.
struct MembershipCase {
    const char* name;
    std::function<void(Scene&, const std::shared_ptr<Probe>&)> script;
    int count;
    std::vector<std::string> hooks;
};

void PrintTo(const MembershipCase& c, std::ostream* os) { *os << c.name; }

class MembershipScripts : public SceneTest, public ::testing::WithParamInterface<MembershipCase> {};

TEST_P(MembershipScripts, Apply) {
    auto e = probe("e");
    // The script only queues operations, and the single updateLists below settles them.
    GetParam().script(scene, e);
    scene.updateLists();
    EXPECT_EQ(scene.get_count(), GetParam().count);
    EXPECT_EQ(journal, GetParam().hooks);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, MembershipScripts,
    ::testing::Values(
        MembershipCase{"AddTwice", [](Scene& s, auto& e) { s.add(e); s.add(e); }, 1, {"e.added"}},
        MembershipCase{"AddThenRemove", [](Scene& s, auto& e) { s.add(e); s.remove(e.get()); }, 0, {}},
        MembershipCase{"RemoveOfStranger", [](Scene& s, auto& e) { s.remove(e.get()); }, 0, {}},
        MembershipCase{"AddRemoveAdd", [](Scene& s, auto& e) { s.add(e); s.remove(e.get()); s.add(e); }, 1,
                       {"e.added"}},
        MembershipCase{"RemoveOfEntityInAnotherScene",
                       [](Scene& s, auto& e) {
                           // The scene is static, so it outlives the call and keeps e as its
                           // member. Removing e from s leaves that membership and its single added
                           // entry alone.
                           static Scene other;
                           other.add(e);
                           other.updateLists();
                           s.remove(e.get());
                       },
                       0, {"e.added"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SceneTest, HooksQueueingMoreAreHandledInTheSamePass) {
    auto a = scene.add(probe("a"));
    auto b = scene.add(probe("b"));
    auto late = probe("late");
    // late is queued from inside a's added hook, yet the same updateLists applies it.
    a->onAdded = [&] { scene.add(late); };
    scene.updateLists();
    EXPECT_EQ(late->get_scene(), &scene) << "added from added() joins in the same call";

    // b's removal is queued from inside a's removed hook, and the same updateLists(false) applies
    // it. The remaining count of 1 is late.
    a->onRemoved = [&] { scene.remove(b.get()); };
    scene.remove(a.get());
    scene.updateLists(false);
    EXPECT_EQ(b->get_scene(), nullptr) << "removed from removed() leaves in the same call";
    EXPECT_EQ(scene.get_count(), 1);
}

TEST_F(SceneTest, UpdateRunsNewestFirstAndGraphicsOfInactiveEntities) {
    auto first = scene.add(probe("first"));
    auto second = scene.add(probe("second"));
    auto idle = scene.add(probe("idle"));
    auto graphic = std::make_shared<CountingGraphic>();
    graphic->active = true;
    idle->set_graphic(graphic);
    idle->active = false;
    // The tween is started on the inactive entity, and the expectation below shows it does not
    // advance.
    auto tween = idle->addTween(std::make_shared<engine::Tween>(5), true);
    scene.updateLists();
    journal.clear();
    scene.update();
    scene.update();
    // Each update runs active entities newest first, second before first. idle is skipped, but its
    // active graphic is updated on both calls.
    EXPECT_EQ(journal, (std::vector<std::string>{"second.update", "first.update", "second.update", "first.update"}));
    EXPECT_EQ(graphic->updates, 2);
    EXPECT_EQ(tween->get_percent(), 0) << "an inactive entity's tweens wait";
}

TEST_F(SceneTest, EntityAddedDuringUpdateJoinsAtTheStartOfTheNextStep) {
    auto spawner = scene.add(probe("spawner"));
    auto child = probe("child");
    spawner->onUpdate = [&] { scene.add(child); };
    scene.updateLists();
    scene.update();
    // An addition queued during update is still pending after the end-of-step updateLists(false).
    // It only joins on the next updateLists().
    scene.updateLists(false); // the end of the step
    EXPECT_EQ(child->get_scene(), nullptr);
    scene.updateLists(); // the start of the next
    EXPECT_EQ(child->get_scene(), &scene);
}

TEST_F(SceneTest, RecycleThenCreateHandsOutTheSameEntityOnce) {
    auto e = scene.add(std::make_shared<Probe>());
    scene.updateLists();
    e->set_x(42);
    scene.recycle(e.get());
    scene.recycle(e.get()); // a second recycle must not link the pool to itself
    scene.updateLists();
    EXPECT_EQ(e->get_scene(), nullptr);
    // Recycling an entity that is already pooled changes nothing.
    scene.recycle(e.get()); // already pooled
    scene.updateLists();

    // create hands back the pooled e with its x of 42 and queues it for addition. create(false)
    // makes a new entity and does not add it, so classCount sees only e.
    auto again = scene.create<Probe>();
    EXPECT_EQ(again, e);
    EXPECT_EQ(again->get_x(), 42) << "not reset";
    auto fresh = scene.create<Probe>(false);
    EXPECT_NE(fresh, e);
    scene.updateLists();
    EXPECT_EQ(e->get_scene(), &scene);
    EXPECT_EQ(fresh->get_scene(), nullptr);
    EXPECT_EQ(scene.classCount("tests.Probe"), 1);
}

TEST_F(SceneTest, PoolsAreStacksPerClassAndCanBeCleared) {
    auto a = scene.add(std::make_shared<Probe>());
    auto b = scene.add(std::make_shared<Probe>());
    auto o = scene.add(std::make_shared<Other>());
    scene.updateLists();
    scene.recycle(a.get());
    scene.recycle(b.get());
    scene.recycle(o.get());
    scene.updateLists();
    // Pools are stacks: b, recycled last, comes out first. Clearing the Probe pool drops a, and
    // clearing all pools drops o.
    EXPECT_EQ(scene.create<Probe>(false), b);
    scene.clearRecycled<Probe>();
    EXPECT_NE(scene.create<Probe>(false), a);
    scene.clearRecycledAll();
    EXPECT_NE(scene.create<Other>(false), o);
}

TEST_F(SceneTest, NameRegistryKeepsTheLatestAndForgetsOnRemoval) {
    auto a = std::make_shared<Probe>();
    auto b = std::make_shared<Probe>();
    a->set_name("door");
    scene.add(a);
    scene.updateLists();
    b->set_name("door");
    scene.add(b);
    scene.updateLists();
    // A second entity with the same name takes the entry.
    EXPECT_EQ(scene.getInstance("door"), b.get());
    scene.remove(a.get());
    scene.updateLists();
    // Removing the older holder a clears "door" entirely, even though b still carries that name.
    EXPECT_EQ(scene.getInstance("door"), nullptr);
    b->set_name("key");
    // Renaming a member registers the new name at once, without updateLists.
    EXPECT_EQ(scene.getInstance("key"), b.get());
    EXPECT_EQ(scene.getInstance("nobody"), nullptr);
}

TEST_F(SceneTest, HoldersFromAddGraphicAndAddMask) {
    auto g = scene.addGraphic(std::make_shared<engine::Graphic>());
    auto m = scene.addMask(std::make_shared<engine::Mask>(), "");
    scene.updateLists();
    // Expected holders: the graphic's holder is inactive and visible at layer 0 and x 0. The
    // mask's holder is inactive and invisible, with an empty type that is not counted among unique
    // types, and it is the mask's parent.
    EXPECT_FALSE(g->active);
    EXPECT_TRUE(g->visible);
    EXPECT_EQ(g->get_layer(), 0);
    EXPECT_EQ(g->get_x(), 0);
    EXPECT_FALSE(m->active);
    EXPECT_FALSE(m->visible);
    EXPECT_EQ(m->get_type(), "");
    EXPECT_EQ(m->get_mask()->parent, m.get());
    EXPECT_EQ(scene.get_uniqueTypes(), 0);
}

TEST_F(SceneTest, SceneOwnsAppliedEntitiesUntilTheRemovalIsApplied) {
    std::weak_ptr<Entity> watch;
    {
        auto e = std::make_shared<Probe>();
        watch = e;
        // After this block the scene holds the only reference, so it alone keeps the probe alive
        // until the applied removal at 800 lets it expire.
        scene.add(e);
    }
    scene.updateLists();
    ASSERT_FALSE(watch.expired());
    scene.removeAll();
    scene.updateLists();
    EXPECT_TRUE(watch.expired());
    // A null raw pointer is refused with invalid_argument.
    EXPECT_THROW(scene.add(static_cast<Entity*>(nullptr)), std::invalid_argument);
}

TEST_F(SceneTest, RemovalClearsTweensOnlyWithAutoClear) {
    auto keep = scene.add(std::make_shared<Probe>());
    auto clear = scene.add(std::make_shared<Probe>());
    clear->autoClear = true;
    keep->addTween(std::make_shared<engine::Tween>(5), true);
    auto t = clear->addTween(std::make_shared<engine::Tween>(5), true);
    scene.updateLists();
    scene.update();
    // One update of an active entity advances a 5-step tween by 1/5.
    EXPECT_EQ(t->get_percent(), 0.2) << "active entities advance their tweens";
    scene.removeAll();
    scene.updateLists();
    // Without autoClear, the entity's tweens survive its removal.
    EXPECT_TRUE(keep->get_hasTween());
    EXPECT_FALSE(clear->get_hasTween());
}

TEST_F(SceneTest, IndexedSettersKeepTheListsInStep) {
    auto e = scene.add(std::make_shared<Probe>());
    scene.updateLists();
    // Setters on a member update the scene's lists at once. Setting an empty type leaves no types,
    // and moving to layer 100 empties layer 0, leaving one layer.
    e->set_type("solid");
    EXPECT_EQ(scene.typeFirst("solid"), e.get());
    e->set_type("");
    EXPECT_EQ(scene.typeCount("solid"), 0);
    EXPECT_EQ(scene.get_uniqueTypes(), 0);
    e->set_layer(100);
    EXPECT_EQ(scene.layerCount(0), 0);
    EXPECT_EQ(scene.layerFirst(100), e.get());
    EXPECT_EQ(scene.get_layers(), 1);
}

} // namespace
