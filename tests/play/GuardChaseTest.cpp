// Guards: who may chase in which era, the sight band and range, the chase
// itself (re-aimed, or a Robot's single aim), what ends or stops it, and the
// point the view hands over.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/Image.hpp"
#include "engine/graphics/Spritemap.hpp"
#include "game/play/EnemyContainer.hpp"
#include "tests/play/PlayerTestFixture.hpp"

using game::EnemyModel;

namespace {

class GuardChase : public playtest::ActorTest {};

constexpr double Speed = 2.0 * 2 / 3;      // plain and FBI chase speed, pixels per step
constexpr double RobotSpeed = 4.0 * 2 / 3; // a Robot's

// A guard of the kind in the era as the map builder makes one, floating (no
// gravity: the level's collision is not part of these tests), centre at (cx, cy).
std::shared_ptr<EnemyModel> guardOf(const std::string& kind, bool present, double cx = 300, double cy = 300) {
    auto g = game::Constants::AddEnemy();
    g->EnemyType = kind;
    g->set_setX(cx - 22.5);
    g->set_setY(cy - 32.5);
    g->friction = 1.0;
    g->updatePresent(present);
    return g;
}

// Runs `steps` updates with the tracked point held at centre + (dx, dy).
void chaseOffset(EnemyModel& g, double dx, double dy, int steps = 2) {
    for (int i = 0; i < steps; ++i) {
        const game::SquareModel box = g.GetHitBox();
        g.TrackPoint = platform::Point(box.xPos + box.width / 2 + dx, box.yPos + box.height / 2 + dy);
        g.update();
    }
}

bool markShown(const EnemyModel& g) { return g.Mark->get_visible(); }

} // namespace

TEST_F(GuardChase, WhoMayChaseInWhichEra) {
    struct Case {
        const char* kind;
        bool present;
        bool won;
        bool chases;
        double speed;
    };
    const std::vector<Case> cases = {
        {"", true, false, false, 0},          {"", false, false, true, Speed},
        {"FBI", true, false, true, Speed},    {"FBI", false, false, true, Speed},
        {"Robot", true, false, true, RobotSpeed}, {"Robot", false, false, false, 0},
        {"FBI", true, true, false, 0},        {"", false, true, false, 0},
        {"Robot", true, true, false, 0},      {"Boss", true, false, false, 0},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("'") + c.kind + "' " + (c.present ? "present" : "past") +
                                 (c.won ? " won" : "");
        auto g = guardOf(c.kind, c.present);
        g->Won = c.won;
        EXPECT_EQ(g->Follow(), c.chases) << name;
        // The player 100 pixels to the left at the guard's own floor (dy = -11).
        chaseOffset(*g, -100, -11);
        EXPECT_NEAR(g->get_vx(), -c.speed, 1e-12) << name;
        EXPECT_EQ(markShown(*g), c.chases) << name;
        // Every guard in sight turns to the player, chasing or not.
        EXPECT_EQ(g->direction, "Left") << name;
    }
}

TEST_F(GuardChase, SightBandAndRange) {
    struct Case {
        const char* what;
        double dx, dy;
        bool fbiChases, robotChases;
    };
    const std::vector<Case> cases = {
        {"same floor", 100, -11, true, true},
        {"one tile lower", 100, 14, true, true},
        {"one tile higher", 100, -36, false, true},
        {"two tiles lower", 100, 39, false, true},
        {"band edge", 100, 35, false, true},
        {"robot band edge", 100, -50, false, false},
        {"closer than 10", 9, 0, false, false},
        {"exactly 10", 10, 0, true, true},
        {"exactly 400", 400, 0, true, true},
        {"500 away", -500, 0, false, true},
    };
    for (const Case& c : cases) {
        for (const char* kind : {"FBI", "Robot"}) {
            const bool expected = std::string(kind) == "FBI" ? c.fbiChases : c.robotChases;
            auto g = guardOf(kind, true);
            chaseOffset(*g, c.dx, c.dy);
            EXPECT_EQ(markShown(*g), expected) << kind << ", " << c.what;
            EXPECT_EQ(g->get_vx() != 0, expected) << kind << ", " << c.what;
        }
    }
}

TEST_F(GuardChase, ReAimsEveryStepAndSlowsOntoTheTarget) {
    auto g = guardOf("FBI", true);
    chaseOffset(*g, 100, -11);
    EXPECT_NEAR(g->get_vx(), Speed, 1e-12);
    // One pixel to go (still 10 or more away on the slant): the speed is cut to it.
    chaseOffset(*g, 1, -11, 1);
    EXPECT_NEAR(g->get_vx(), 1, 1e-12);
    // Within 10 pixels the guard no longer aims and slows by 0.702 per step.
    chaseOffset(*g, 5, 0, 1);
    EXPECT_NEAR(g->get_vx(), EnemyModel::Damping, 1e-12);
    EXPECT_FALSE(markShown(*g));
    // The target behind it: it turns and runs the other way at once.
    chaseOffset(*g, -60, 0, 1);
    EXPECT_NEAR(g->get_vx(), -Speed, 1e-12);
    EXPECT_EQ(g->direction, "Left");
}

TEST_F(GuardChase, GuardThatMayNotChaseAndSeesNothingIsDampedTwice) {
    auto g = guardOf("", true);
    g->set_vx(1);
    chaseOffset(*g, 600, 0, 1);
    EXPECT_NEAR(g->get_vx(), EnemyModel::Damping * EnemyModel::Damping, 1e-12);
}

TEST_F(GuardChase, RobotAimsOnceAndKeepsItsSpeedUntilAWall) {
    auto g = guardOf("Robot", true);
    chaseOffset(*g, 200, -11);
    EXPECT_TRUE(g->IsFollow);
    EXPECT_NEAR(g->get_vx(), RobotSpeed, 1e-12);
    // The player jumps over it: no new aim, the mark stays, no slowing.
    chaseOffset(*g, -80, -11, 5);
    EXPECT_NEAR(g->get_vx(), RobotSpeed, 1e-12);
    chaseOffset(*g, -80, -200, 3); // out of sight too
    EXPECT_NEAR(g->get_vx(), RobotSpeed, 1e-12);
    EXPECT_TRUE(markShown(*g));

    // The level stops it at a wall: no aim in that step, a new one after.
    g->HitWall = true;
    g->set_vx(0);
    g->IsFollow = false;
    chaseOffset(*g, -80, -11, 1);
    EXPECT_EQ(g->get_vx(), 0);
    EXPECT_EQ(g->State, "Idle");
    g->HitWall = false;
    chaseOffset(*g, -80, -11, 2);
    EXPECT_NEAR(g->get_vx(), -RobotSpeed, 1e-12);

    // The swap to the past ends the charge: no longer following, damped
    // (once, as the player is still in sight).
    g->updatePresent(false);
    chaseOffset(*g, -80, -11, 1);
    EXPECT_FALSE(g->IsFollow);
    EXPECT_FALSE(markShown(*g));
    EXPECT_NEAR(g->get_vx(), -RobotSpeed * EnemyModel::Damping, 1e-12);
}

TEST_F(GuardChase, StoppedGuardStaysPut) {
    auto g = guardOf("FBI", true);
    chaseOffset(*g, 40, -11);
    // The level's catch.
    g->set_vx(0);
    g->set_vy(0);
    g->Stop = true;
    chaseOffset(*g, 40, -11, 5);
    EXPECT_EQ(g->get_vx(), 0);
    EXPECT_FALSE(markShown(*g));
}

TEST_F(GuardChase, ViewHandsOverThePlayersPoint) {
    auto player = game::MainCharacterModel::create();
    player->set_setX(100);
    player->set_setY(200);
    auto guard = guardOf("FBI", true);
    game::EnemyContainer container(guard);
    container.Controller = std::make_shared<game::EnemyController>(guard);
    container.View = std::make_shared<game::EnemyView>(guard, container.Controller, player);
    EXPECT_EQ(guard->friction, 1.0);
    guard->update();
    EXPECT_EQ(guard->TrackPoint, platform::Point(124.5, 220.5));

    container.View->Delete();
    EXPECT_FALSE(guard->hasEventListener("update"));
    player->set_setX(300);
    guard->update();
    EXPECT_EQ(guard->TrackPoint, platform::Point(124.5, 220.5));
    container.Controller->Delete();
    EXPECT_EQ(container.Controller->_model, nullptr);
}

TEST_F(GuardChase, ShowsItsOwnPictureFromTheStartAndFollowsItsStateOneUpdateLate) {
    struct Case {
        const char* kind;
        bool present;
        int idle, moving;
    };
    for (const Case& c : {Case{"", true, 8, 9}, Case{"", false, 12, 13}, Case{"FBI", true, 16, 17},
                          Case{"Robot", true, 24, 25}}) {
        auto g = guardOf(c.kind, c.present);
        EXPECT_EQ(g->MapImage->get_frame(), c.idle) << c.kind << " before its first update";
        g->update();
        EXPECT_EQ(g->State, "Idle");
        EXPECT_EQ(g->MapImage->get_frame(), c.idle) << c.kind;
        g->set_vx(1);
        g->TrackPoint = platform::Point(-1000, -1000);
        g->Won = true; // out of sight and not chasing: the speed only decays
        g->update();
        EXPECT_EQ(g->State, "Moving") << c.kind;
        EXPECT_EQ(g->MapImage->get_frame(), c.idle) << c.kind << ": the animation waits one update";
        g->update();
        EXPECT_EQ(g->MapImage->get_frame(), c.moving) << c.kind;
    }
}

TEST_F(GuardChase, ResetRestoresThePooledGuard) {
    auto g = guardOf("Robot", false);
    chaseOffset(*g, 100, 0);
    g->Stop = g->Won = g->IsFollow = true;
    g->direction = "Left";
    g->Mark->set_visible(true);
    g->Reset();
    EXPECT_EQ(g->EnemyType, "");
    EXPECT_EQ(g->direction, "Right");
    EXPECT_TRUE(g->Present);
    EXPECT_FALSE(g->Stop || g->Won || g->IsFollow);
    EXPECT_EQ(g->TrackPoint, platform::Point(0, 0));
    EXPECT_FALSE(markShown(*g));
    EXPECT_TRUE(g->active);
}
