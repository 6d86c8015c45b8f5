// The level's step: the ending timelines, the era swap, pause and the restart key, and
// a camera's cone written hostile points by name.

#include "tests/play/LevelTestFixture.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <tuple>

#include "engine/graphics/Image.hpp"
#include "engine/graphics/Spritemap.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/utils/Key.hpp"
#include "game/foundation/CustomJoyStickEvent.hpp"
#include "game/foundation/PadAction.hpp"
#include "game/play/HackTime.hpp"
#include "game/play/LevelState.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/PauseMenu.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "game/tiles/PlatformTile.hpp"

using namespace leveltest;

namespace {

constexpr int KeyR = 82;
constexpr int KeyP = 80;

// The cone of a camera of the era shown; null when there is none.
game::LineOfViewModel* shownCone(const game::BaseLevel& l) {
    game::LineOfViewModel* found = nullptr;
    for (const auto& camera : l.Cameras)
        if (camera->LOV && !camera->LOV->get_LOVPermDisable()) found = camera->LOV.get();
    return found;
}

// Where a picture lies over its entity, and its size.
std::tuple<double, double, int, int> placeOf(const engine::graphics::Stamp& s) {
    return {s.x, s.y, s.get_width(), s.get_height()};
}

double playerAlpha(const game::BaseLevel& l) {
    return dynamic_cast<engine::graphics::Image&>(*l.PlayerModel->get_graphic()).get_alpha();
}

} // namespace

TEST_F(LevelTest, EndingTimelines) {
    struct Case {
        const char* what;
        bool fadeOut;
        // Starts the ending between steps.
        void (*begin)(LevelTest&, FixtureLevel&);
        const char* event;
        int stepsToEvent; // counted from the first step after `begin`
    };
    const Case cases[] = {
        // The ending step (1) unloads; teardown in step 2; dispatched in step 3.
        {"win", false, [](LevelTest&, FixtureLevel& l) { l.State = "Win"; }, "NextLevel", 3},
        // Step 1 starts the fade, steps 2 to 51 lower the alpha, 51 unloads.
        {"win with fade", true, [](LevelTest&, FixtureLevel& l) { l.State = "Win"; }, "NextLevel", 53},
        // Step 1 starts dying; the model reports "Dead" in its 12th update (step 13).
        {"loss", false, [](LevelTest& t, FixtureLevel&) { t.key("keyDown", KeyR); }, "LevelRestart", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureLevel& l = load([&c](FixtureLevel& f) { f.FadeOut = c.fadeOut; });
        step(2);
        c.begin(*this, l);
        EXPECT_EQ(stepsToEvent(), c.stepsToEvent);
        EXPECT_EQ(l.events, std::vector<std::string>{c.event});
        EXPECT_EQ(l.State, "Done2");
        EXPECT_FALSE(l.Loaded);
        EXPECT_EQ(engine::Core::_scene, l.EmptyScene);
        EXPECT_EQ(l.Area->get_count(), 0);
    }
}

TEST_F(LevelTest, FadeLowersThePlayerAlphaOncePerStepAndGuardsKeepRunning) {
    FixtureLevel& l = load([](FixtureLevel& f) { f.FadeOut = true; });
    step();
    l.State = "Win";
    step();
    EXPECT_EQ(l.State, "Winning");
    EXPECT_TRUE(l.Enemies[0]->Model->Won);
    EXPECT_FALSE(l.PlayerController->MovementEnabled);
    EXPECT_DOUBLE_EQ(playerAlpha(l), 1);
    step(10);
    EXPECT_NEAR(playerAlpha(l), 0.8, 1e-9);
    // A camera can still end the attempt during the fade.
    l.State = "Lose";
    step();
    EXPECT_EQ(l.PlayerModel->State, "Dying");
}

// Every object list the swap touches, with what each object must show in an era: the
// era's picture, or nothing where it does not exist in that era.
TEST_F(LevelTest, EraSwapReachesEveryObject) {
    using game::BaseTile;
    using Tiles = std::vector<const BaseTile*>;
    // The tiles of a list whose sheet cell is (col, row); any cell when col < 0.
    auto cells = [](const auto& list, int col, int row) {
        Tiles out;
        for (const auto& t : list)
            if (col < 0 || (t->Col == col && t->Row == row)) out.push_back(t.get());
        return out;
    };
    // What a tile must show in an era, and whether its era flag follows.
    auto tileFault = [](const BaseTile& t, bool present) -> std::string {
        const engine::Graphic* picture = nullptr;
        if (const auto* door = dynamic_cast<const game::DoorTile*>(&t))
            picture = present ? static_cast<const engine::Graphic*>(door->PresentSpriteMap.get())
                              : door->PastSpriteMap.get();
        else
            picture = present ? t.PresentMap.get() : t.PastMap.get();
        if (!(present ? t.PresentEnabled : t.PastEnabled)) picture = nullptr;
        if (t.Present != present) return "era flag not swapped";
        if (t.get_graphic().get() != picture) return picture ? "shows the other era's picture" : "shown in an era it lacks";
        return "";
    };
    struct List {
        const char* name;
        // The faults of the list's objects in `present` (empty: right); `count` gets the
        // number of objects checked.
        std::function<std::vector<std::string>(const FixtureLevel&, bool present, std::size_t& count)> faults;
    };
    auto tiles = [tileFault](const char* name, std::function<Tiles(const FixtureLevel&)> pick) {
        return List{name, [tileFault, pick](const FixtureLevel& l, bool present, std::size_t& count) {
                        std::vector<std::string> out;
                        const Tiles picked = pick(l);
                        count = picked.size();
                        for (const BaseTile* t : picked)
                            if (auto f = tileFault(*t, present); !f.empty()) out.push_back(f);
                        return out;
                    }};
    };
    bool swapped = false; // before the first swap the backgrounds show their start picture
    const List lists[] = {
        tiles("tiles",
              [](const FixtureLevel& l) {
                  Tiles out;
                  for (const auto& t : l.PlatformTiles)
                      if (!(t->Col == 9 && t->Row == 3)) out.push_back(t.get());
                  return out;
              }),
        tiles("locks", [cells](const FixtureLevel& l) { return cells(l.PlatformTiles, 9, 3); }),
        tiles("doors", [cells](const FixtureLevel& l) { return cells(l.Doors, -1, 0); }),
        tiles("keys", [cells](const FixtureLevel& l) { return cells(l.MiscTiles, 7, 2); }),
        tiles("terminals", [cells](const FixtureLevel& l) { return cells(l.MiscTiles, 10, 3); }),
        tiles("era switches", [cells](const FixtureLevel& l) { return cells(l.MiscTiles, 8, 2); }),
        tiles("decoration",
              [](const FixtureLevel& l) {
                  Tiles out;
                  for (const auto& t : l.MiscTiles)
                      if (!(t->Row == 2 && (t->Col == 7 || t->Col == 8)) && !(t->Col == 10 && t->Row == 3))
                          out.push_back(t.get());
                  return out;
              }),
        tiles("cameras", [cells](const FixtureLevel& l) { return cells(l.Cameras, -1, 0); }),
        tiles("moving platforms", [cells](const FixtureLevel& l) { return cells(l.MovingPlatforms, -1, 0); }),
        {"camera cones",
         [](const FixtureLevel& l, bool present, std::size_t& count) {
             std::vector<std::string> out;
             count = 0;
             for (const auto& c : l.Cameras) {
                 if (!c->LOV) continue;
                 ++count;
                 if (c->LOV->get_LOVPermDisable() == present) out.push_back("cone on in the wrong era");
             }
             return out;
         }},
        {"guards",
         [](const FixtureLevel& l, bool present, std::size_t& count) {
             std::vector<std::string> out;
             count = l.Enemies.size();
             const std::string era = present ? "Present" : "Past";
             for (const auto& e : l.Enemies) {
                 const std::string anim = e->Model->MapImage ? e->Model->MapImage->get_currentAnim() : "";
                 if (e->Model->GetTime() != era) out.push_back("era not swapped");
                 else if (!anim.ends_with(era)) out.push_back("plays " + anim);
             }
             return out;
         }},
        {"backgrounds",
         [&swapped](const FixtureLevel& l, bool present, std::size_t& count) {
             std::vector<std::string> out;
             count = 0;
             for (const auto& b : {l.Background1, l.Background2, l.StaticPlatforms}) {
                 ++count;
                 const auto& screen = !swapped ? b->StartScreen : present ? b->PresentScreen : b->PastScreen;
                 if (b->get_graphic() != screen) out.push_back("wrong screen");
             }
             return out;
         }},
    };
    auto expectEra = [&](const FixtureLevel& l, bool present) {
        for (const List& list : lists) {
            std::size_t count = 0;
            const auto faults = list.faults(l, present, count);
            EXPECT_GT(count, 0u) << list.name << ": none in the fixture map";
            EXPECT_TRUE(faults.empty()) << list.name << (present ? " in the present: " : " in the past: ")
                                        << faults.size() << " of " << count << ", first: "
                                        << (faults.empty() ? "" : faults.front());
        }
    };

    FixtureLevel& l = load([](FixtureLevel& f) { f.textEras = {{true, false}, {false, true}, {true, true}}; });
    step();
    ASSERT_TRUE(l.Present);
    expectEra(l, true);
    EXPECT_TRUE(l.AddedText[0]->InArea);
    EXPECT_FALSE(l.AddedText[1]->InArea);

    l.PlayerModel->EpochflippedHit = true;
    step();
    swapped = true;
    EXPECT_FALSE(l.Present);
    EXPECT_FALSE(l.PlayerModel->EpochflippedHit);
    EXPECT_EQ(sounds->log.back(), "play Haze");
    EXPECT_FALSE(l.Hack->Present);
    EXPECT_FALSE(l.PlayerModel->Present);
    expectEra(l, false);
    step(); // the scene applies the text changes
    EXPECT_FALSE(l.AddedText[0]->InArea);
    EXPECT_TRUE(l.AddedText[1]->InArea);
    EXPECT_TRUE(l.AddedText[2]->InArea);

    l.PlayerModel->EpochflippedHit = true;
    step(2);
    EXPECT_TRUE(l.Present);
    EXPECT_EQ(sounds->log.back(), "stop Haze");
    expectEra(l, true);
    EXPECT_TRUE(l.AddedText[0]->InArea);
    EXPECT_FALSE(l.AddedText[1]->InArea);
}

TEST_F(LevelTest, LevelStartingInThePastPlaysHaze) {
    FixtureLevel& l = load([](FixtureLevel& f) { f.StartInPresent = false; });
    EXPECT_FALSE(l.Present);
    EXPECT_EQ(sounds->log, std::vector<std::string>{"play Haze"});
    EXPECT_FALSE(l.PlayerModel->Present);
    EXPECT_FALSE(l.Hack->Present);
    EXPECT_EQ(l.Background1->get_graphic(), l.Background1->StartScreen);
    EXPECT_FALSE(l.PlatformMapTiles[21][0][0]->Present);
}

TEST_F(LevelTest, PauseFreezesTheLevel) {
    FixtureLevel& l = load();
    step(3);
    const int frame = l.CurrentFrame;
    const double y = l.PlayerModel->get_yPos();
    key("keyDown", KeyP);
    EXPECT_TRUE(l.isPaused);
    step(5);
    EXPECT_EQ(l.CurrentFrame, frame);
    EXPECT_FALSE(l.Area->active);
    EXPECT_EQ(l.PlayerModel->get_yPos(), y);
    key("keyUp", KeyP);
    key("keyDown", KeyP);
    EXPECT_FALSE(l.isPaused);
    step();
    EXPECT_EQ(l.CurrentFrame, frame + 1);
}

// Keys that work the pause menu never reach the player, now or on resume; keys held
// since before the level loaded (a level change) act from its first step.
TEST_F(LevelTest, PausedKeysStayInTheMenuAndHeldKeysCrossALevelStart) {
    FixtureLevel& l = load();
    step(3);
    const double x = l.PlayerModel->get_xPos();
    key("keyDown", KeyP);
    key("keyUp", KeyP);
    ASSERT_TRUE(l.isPaused);
    const int menuKeys[] = {engine::Key::DOWN, engine::Key::UP, engine::Key::Z, engine::Key::RIGHT};
    for (int code : menuKeys) key("keyDown", code);
    key("keyDown", KeyP);
    ASSERT_FALSE(l.isPaused);
    for (int i = 0; i < 5; ++i) {
        step();
        for (int code : menuKeys) key("keyDown", code); // the keyboard's repeats: still held
    }
    step();
    EXPECT_TRUE(l.Present);
    EXPECT_EQ(l.PlayerModel->jumping, 0);
    EXPECT_EQ(l.PlayerModel->get_xPos(), x) << "Right held over the pause";

    FixtureLevel& next = load([](FixtureLevel& fresh) { fresh.mKeyDown.press(engine::Key::RIGHT); });
    step();
    EXPECT_GT(next.PlayerModel->acceleration_X, 0);
}

// The controller screen over the pause menu takes the keys from its Load on, before the
// scene shows it, and nothing pauses, resumes or restarts the level under it; opened and
// cancelled within one step it is closed, not left open unseen.
TEST_F(LevelTest, ControllerScreenTakesTheKeysFromItsLoad) {
    struct Menus {
        Menus() {
            game::Constants::JoystickMenu = std::make_shared<game::ConfigJoyStick>();
            game::Constants::Pause = std::make_shared<game::PauseMenu>();
        }
        ~Menus() {
            game::Constants::JoystickMenu = nullptr;
            game::Constants::Pause = nullptr;
        }
    } menus;
    FixtureLevel& l = load();
    step();
    key("keyDown", KeyP);
    key("keyUp", KeyP);
    ASSERT_TRUE(l.isPaused);
    auto& screen = *game::Constants::JoystickMenu;
    auto& pause = *game::Constants::Pause;
    platform::Event open(game::PauseMenu::JOYSTICK), cancel(game::ConfigJoyStick::CANCEL);
    auto press = [&](int code) {
        key("keyDown", code);
        key("keyUp", code);
    };

    pause.dispatchEvent(open);
    ASSERT_TRUE(screen.IsOpen());
    press(KeyP); // pausing is the screen's business while it is open
    EXPECT_TRUE(l.isPaused);
    EXPECT_TRUE(screen.IsOpen());
    for (int round = 0; round < 2; ++round) { // before the scene shows the screen, then after
        press(engine::Key::DOWN);
        press(engine::Key::ENTER);
        EXPECT_TRUE(l.isPaused) << round;
        EXPECT_EQ(pause.CurrentEnt, nullptr) << round;
        step();
    }
    press(KeyR);
    game::CustomJoyStickEvent select(game::PadAction::Select, true, std::nullopt); // a button to bind there
    l.onJoyStick(select);
    step();
    EXPECT_TRUE(l.isPaused);
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_EQ(l.State, "Play");
    screen.dispatchEvent(cancel);
    step();

    pause.dispatchEvent(open);
    screen.dispatchEvent(cancel);
    EXPECT_FALSE(screen.IsOpen());
    step();
    EXPECT_FALSE(screen.InArea);
    press(engine::Key::DOWN); // the pause menu answers again: Resume
    press(engine::Key::ENTER);
    EXPECT_FALSE(l.isPaused);
}

TEST_F(LevelTest, RestartKeyRules) {
    // R while paused resumes and loses; held R counts once.
    FixtureLevel& l = load();
    step();
    key("keyDown", KeyP);
    key("keyDown", KeyR);
    EXPECT_FALSE(l.isPaused);
    EXPECT_EQ(l.State, "Lose");
    step();
    EXPECT_EQ(l.PlayerModel->State, "Dying");
    l.State = "Play";
    key("keyDown", KeyR); // still held: a repeat
    EXPECT_EQ(l.State, "Play");
}

TEST_F(LevelTest, RestartKeyAfterAnEndingIsIgnored) {
    // Pressed in the step after the level unloaded, R must not strand the level on the
    // black scene: the teardown goes on and the ending's event arrives.
    FixtureLevel& l = load();
    step();
    l.State = "Win";
    step();
    ASSERT_EQ(l.State, "Done");
    key("keyDown", KeyR);
    EXPECT_EQ(l.State, "Done");
    EXPECT_EQ(stepsToEvent(), 2);
    EXPECT_EQ(l.events, std::vector<std::string>{"NextLevel"});
    key("keyUp", KeyR);
    key("keyDown", KeyR); // after the teardown: no listener is left
    EXPECT_EQ(l.State, "Done2");
}

TEST_F(LevelTest, PlayerStaysInsideThePlayField) {
    FixtureLevel& l = load();
    step();
    placePlayerBox(-30, -40);
    EXPECT_TRUE(l.setBoundaries(*l.PlayerModel));
    const game::SquareModel box = l.PlayerModel->GetHitBox();
    EXPECT_EQ(box.xPos, 0);
    EXPECT_EQ(box.yPos, 0);
    placePlayerBox(790, 300);
    EXPECT_TRUE(l.setBoundaries(*l.PlayerModel));
    EXPECT_EQ(l.PlayerModel->GetHitBox().xPos + 25, 800);
    EXPECT_FALSE(l.setBoundaries(*l.PlayerModel));
}

TEST_F(LevelTest, PlayerLandsOnTheFloorAndOnOneWayPlatformsFromAbove) {
    FixtureLevel& l = load();
    step(20);
    // On the floor (row 21, top 525): the box's bottom rests on it.
    const game::SquareModel box = l.PlayerModel->GetHitBox();
    EXPECT_EQ(box.yPos + box.height, 525);
    EXPECT_EQ(l.PlayerModel->jumping, 0);
    // Dropped above the one-way cells (14-16, 17; top 425), he lands on them.
    placePlayerBox(360, 370);
    step(20);
    const game::SquareModel onLedge = l.PlayerModel->GetHitBox();
    EXPECT_EQ(onLedge.yPos + onLedge.height, 425);
}

TEST_F(LevelTest, MovingPlatformWithoutAPathStandsStill) {
    FixtureLevel& l = load();
    const double withPath = l.MovingPlatforms[0]->get_xPos();
    const double withoutPath = l.MovingPlatforms[1]->get_xPos();
    step(30);
    EXPECT_NE(l.MovingPlatforms[0]->get_xPos(), withPath);
    EXPECT_EQ(l.MovingPlatforms[1]->get_xPos(), withoutPath);
    EXPECT_EQ(l.MovingPlatforms[1]->get_yPos(), 14 * 25);
}

// Points written by name into a camera's cone that would leave it without a picture
// (not finite, or reaching past the largest bitmap at some turn) are refused and the
// cone keeps its shape; far but sound points are taken. Either way the level goes on
// updating and drawing, and the cone shows, in a picture never more than three pixels
// wider or taller than the stage, drawn once after the write and not again in each
// step, from a fan of at most 60 wedges (ends opposite about the apex make a half
// plane). An angle of no size leaves the cone without a picture, not the level without
// a frame.
TEST_F(LevelTest, ConePointsByNameKeepTheLevelDrawing) {
    using engine::FieldValue;
    using platform::Point;
    FixtureLevel& l = load();
    step();
    game::LineOfViewModel* found = shownCone(l);
    ASSERT_NE(found, nullptr) << "a camera of the era shown";
    game::LineOfViewModel& cone = *found;
    const char* const members[] = {"PointOrigin", "PointLeft", "PointRight", "TransformPointLeft",
                                   "TransformPointRight"};
    std::map<std::string, FieldValue> start;
    for (const char* m : members) start[m] = cone.getValue(m);
    const auto drawnSteps = [&] {
        for (int i = 0; i < 3; ++i) {
            step();
            engine->render(1);
        }
    };
    // The cone's picture after a write: its size when it has one, and whether it
    // was drawn in a single step of the three.
    struct Picture {
        int width = 0, height = 0;
        bool drawnOnce = false;
        int wedges = 0;
    };
    const auto drawnPicture = [&] {
        Picture picture;
        picture.wedges = game::planConeRay(game::workingShape(cone)).wedges;
        step();
        engine->render(1);
        const auto first = cone.get_graphic();
        step(2);
        engine->render(1);
        picture.drawnOnce = cone.get_graphic() == first;
        if (const auto stamp = std::dynamic_pointer_cast<engine::graphics::Stamp>(first)) {
            picture.width = stamp->get_width();
            picture.height = stamp->get_height();
        }
        return picture;
    };

    const double inf = std::numeric_limits<double>::infinity();
    struct Write {
        const char* member;
        Point point;
    };
    struct Case {
        std::vector<Write> writes;
        bool taken;
    };
    std::vector<Case> cases;
    for (const char* m : members)
        for (Point p : {Point(inf, 0), Point(1e17, 1e17), Point(-1e9, 0)}) cases.push_back({{{m, p}}, false});
    cases.push_back({{{"PointOrigin", Point(std::nan(""), 0)}}, false});
    for (const char* m : {"PointLeft", "PointRight", "TransformPointLeft"}) {
        cases.push_back({{{m, Point(5000, 0)}}, true});
        cases.push_back({{{m, Point(0, 3000)}}, true});
    }
    cases.push_back({{{"PointOrigin", Point(0, 3000)}}, true});
    // Once a picture the size of the largest bitmap, drawn again in every step.
    cases.push_back({{{"PointLeft", Point(8000, 0)}, {"PointRight", Point(0, 8000)}}, true});
    cases.push_back({{{"PointLeft", Point(5600, 5600)}, {"PointRight", Point(-5600, 5600)}}, true});
    // Ends opposite about the apex: a half plane, planned in at most 60 wedges.
    cases.push_back({{{"PointLeft", Point(0, 170)}, {"PointRight", Point(0, -170)}}, true});
    cases.push_back({{{"TransformPointLeft", Point(170, 0)}, {"TransformPointRight", Point(-170, 0)}}, true});
    for (const Case& c : cases) {
        ::testing::Message trace;
        for (const Write& w : c.writes) trace << w.member << " (" << w.point.x << ", " << w.point.y << ") ";
        SCOPED_TRACE(trace);
        for (const char* m : members) cone.setValue(m, start[m]);
        if (c.taken) {
            for (const Write& w : c.writes) {
                cone.setValue(w.member, w.point);
                EXPECT_EQ(cone.getValue(w.member), FieldValue(w.point));
            }
        } else {
            EXPECT_THROW(cone.setValue(c.writes[0].member, c.writes[0].point), std::invalid_argument);
            for (const char* m : members) EXPECT_EQ(cone.getValue(m), start[m]) << m;
        }
        Picture picture;
        EXPECT_NO_THROW(picture = drawnPicture());
        EXPECT_NE(cone.get_graphic(), nullptr);
        EXPECT_TRUE(picture.drawnOnce);
        EXPECT_LE(picture.wedges, 60);
        EXPECT_LE(picture.width, game::Constants::stageWidth + 3);
        EXPECT_LE(picture.height, game::Constants::stageHeight + 3);
    }

    for (const char* m : members) cone.setValue(m, start[m]);
    cone.setValue("angle", std::nan(""));
    cone.setValue("PointLeft", start["PointLeft"]); // turns the shape by the angle
    EXPECT_NO_THROW(drawnSteps());
    EXPECT_EQ(cone.get_graphic(), nullptr);
    cone.setValue("angle", 60.0);
    cone.setValue("PointLeft", start["PointLeft"]);
    drawnSteps();
    EXPECT_NE(cone.get_graphic(), nullptr);

    // Over the whole stage from the top right corner, 8000 pixels long each way: the
    // cone sees the player, its picture turns red once and stays the stage's size.
    cone.setValue("TransformPointLeft", Point(7970, 697));
    cone.setValue("TransformPointRight", Point(-7970, -697));
    const Picture covering = drawnPicture();
    EXPECT_EQ(l.State, game::LevelState::Lose);
    EXPECT_TRUE(covering.drawnOnce);
    EXPECT_GE(covering.width, game::Constants::stageWidth);
    EXPECT_LE(covering.width, game::Constants::stageWidth + 3);
    EXPECT_GE(covering.height, game::Constants::stageHeight);
    EXPECT_LE(covering.height, game::Constants::stageHeight + 3);
}

// A cone moved between steps, however it moved (x or y written by name, the setters, or
// a write of its points by name), shows once drawn the picture cut for where it stands
// and what it is, not the one cut for where it was. (The fixture's camera stands at the
// stage's top right corner: its picture is cut at the stage's top and right edges.)
TEST_F(LevelTest, ConeMovedIsDrawnWhereItStands) {
    using platform::Point;
    FixtureLevel& l = load();
    step();
    game::LineOfViewModel* found = shownCone(l);
    ASSERT_NE(found, nullptr) << "a camera of the era shown";
    game::LineOfViewModel& cone = *found;
    const double x = cone.get_xPos(), y = cone.get_yPos();
    const engine::FieldValue right = cone.getValue("PointRight");
    struct Move {
        const char* what;
        std::function<void(game::LineOfViewModel&)> apply;
    };
    const Move moves[] = {
        {"x by name", [x](game::LineOfViewModel& c) { c.setValue("x", x - 300); }},
        {"y by name", [y](game::LineOfViewModel& c) { c.setValue("y", y + 100); }},
        {"the entity's setter", [y](game::LineOfViewModel& c) { c.set_y(y - 20); }},
        {"setX by name", [x](game::LineOfViewModel& c) { c.setValue("setX", x - 200); }},
        {"a point by name", [](game::LineOfViewModel& c) { c.setValue("PointRight", Point(-70, 300)); }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        cone.setValue("setX", x);
        cone.setValue("setY", y);
        cone.setValue("PointRight", right);
        step();
        engine->render(1);
        const auto before = cone.get_graphic();
        move.apply(cone);
        for (int i = 0; i < 3; ++i) {
            step();
            engine->render(1);
        }
        const auto drawn = std::dynamic_pointer_cast<engine::graphics::Stamp>(cone.get_graphic());
        const auto fresh = std::dynamic_pointer_cast<engine::graphics::Stamp>(game::createRay(cone));
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(drawn.get(), before.get());
        EXPECT_EQ(placeOf(*drawn), placeOf(*fresh));
    }
    EXPECT_EQ(l.State, game::LevelState::Play);
}
