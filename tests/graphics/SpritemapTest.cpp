#include "GraphicsFixture.hpp"

#include <cmath>
#include <limits>

#include "engine/graphics/Spritemap.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "engine/graphics/atlas/TileAtlas.hpp"
#include "tests/common/MembersByName.hpp"

using namespace gfxtest;
using engine::graphics::Spritemap;
using engine::graphics::atlas::TileAtlas;

class SpritemapTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        Core::fixed = true;
        Core::assignedFrameRate = 30;
    }
    void step(Spritemap& s, int n) {
        for (int i = 0; i < n; ++i) s.update();
    }
};

TEST_F(SpritemapTest, SheetGridAndAnimationTables) {
    Spritemap s(sheet(96, 32), 32, 32);
    EXPECT_EQ(s.get_columns(), 3);
    EXPECT_EQ(s.get_rows(), 1);
    EXPECT_EQ(s.get_frameCount(), 3);
    EXPECT_THROW(Spritemap(sheet(96, 32), 30, 32), std::invalid_argument);
    EXPECT_THROW(Spritemap(sheet(96, 32), 0, 32), std::invalid_argument);  // tile path needs a frame size

    auto a = s.add("walk", {0, 1, 2, 5});
    EXPECT_EQ(a->frames, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(a->frameRate, 30);
    EXPECT_EQ(s.add("back", {-1})->frames, (std::vector<int>{2}));
    EXPECT_THROW(s.add("walk", {0}), std::invalid_argument);
}

// A sheet that is not a whole number of frames names its picture and both sizes, on
// both render paths, whether it is smaller than a frame or merely not a multiple.
TEST_F(SpritemapTest, SheetOfNoWholeFramesNamesItsPicture) {
    Core::_bitmap["assets/Walk.png"] = sheet(100, 40);
    for (RenderMode mode : {RenderMode::HARDWARE, RenderMode::BUFFER}) {
        setMode(mode);
        for (const auto& [frame, expected] : {std::pair{32, "(the picture is 100 x 40 pixels, a frame 32 x 32)."},
                                              std::pair{50, "(the picture is 100 x 40 pixels, a frame 50 x 50)."}}) {
            try {
                Spritemap(std::string("assets/Walk.png"), frame, frame);
                ADD_FAILURE() << "no error for frames of " << frame;
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(std::string(e.what()), std::string("assets/Walk.png: Source image width and height should be "
                                                             "multiples of the frame width and height ") + expected);
            }
        }
    }
}

TEST_F(SpritemapTest, NonLoopingAnimationHoldsItsLastFrame) {
    int calls = 0;
    Spritemap s(sheet(96, 32), 32, 32, [&] { ++calls; });
    s.add("once", {2, 0, 1}, 15, false);
    s.play("once");
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        s.update();
        frames.push_back(s.get_frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(s.complete);
    EXPECT_EQ(calls, 1);
    // The tile path draws the frame's region.
    EXPECT_EQ(s.region(), s.tileAtlas()->getRegion(1));
}

TEST_F(SpritemapTest, LoopsCallBackEachLapAndPlayKeepsPosition) {
    int calls = 0;
    Spritemap s(sheet(96, 32), 32, 32, [&] { ++calls; });
    s.add("loop", {0, 1}, 30);
    s.play("loop");
    step(s, 5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.get_index(), 1);
    s.play("loop");
    EXPECT_EQ(s.get_index(), 1);
    s.play("loop", true);
    EXPECT_EQ(s.get_index(), 0);
    s.rate = 2;
    step(s, 1);
    EXPECT_EQ(s.get_index(), 0);  // two frames in one step
    s.rate = 0;
    step(s, 3);
    EXPECT_FALSE(s.complete);
    s.play("never added");
    EXPECT_TRUE(s.complete);
    EXPECT_EQ(s.get_frame(), 0);
    EXPECT_EQ(s.get_currentAnim(), "");
}

TEST_F(SpritemapTest, FrameAndIndexSetters) {
    Spritemap s(sheet(96, 64), 32, 32);
    s.add("four", {0, 1, 2, 3});
    s.play("four");
    EXPECT_EQ(s.set_index(-1), -1);
    EXPECT_EQ(s.get_frame(), 0);
    EXPECT_EQ(s.set_frame(-1), 5);
    EXPECT_EQ(s.get_currentAnim(), "");
    s.setFrame(4, 0);
    EXPECT_EQ(s.get_frame(), 1);
    EXPECT_EQ(s.getFrame(1, 1), 4);
    s.setAnimFrame("four", -1);
    EXPECT_EQ(s.get_frame(), 3);
    EXPECT_THROW(s.setAnimFrame("none", 0), std::invalid_argument);
}

TEST_F(SpritemapTest, BitmapPathMovesTheFrameOverTheSheet) {
    setMode(RenderMode::BUFFER);
    auto bmp = sheet(4, 2);
    Spritemap s(bmp, 2, 1);
    s.set_frame(3);
    EXPECT_EQ(s.get_clipRect(), platform::Rectangle(2, 1, 2, 1));
    EXPECT_EQ(s.buffer()->getPixel32(0, 0), bmp->getPixel32(2, 1));
    s.setValue("_frame", 1.0); // by name too: the frame written is cut and drawn
    EXPECT_EQ(s.get_clipRect(), platform::Rectangle(2, 0, 2, 1));
    EXPECT_EQ(s.buffer()->getPixel32(0, 0), bmp->getPixel32(2, 0));
    s.setValue("_frame", 3.0);
    s.set_flipped(true);  // the mirrored sheet: the frame's pixels reversed
    EXPECT_EQ(s.buffer()->getPixel32(0, 0), bmp->getPixel32(3, 1));
    EXPECT_EQ(s.buffer()->getPixel32(1, 0), bmp->getPixel32(2, 1));
}

// Every member of Spritemap by name: the sheet's layout, the frame shown, the timer
// and the atlas read only; the animations by name a map written whole, which play then
// finds by the names written; the animation playing and the position in it plain
// stores; a property write runs its setter.
TEST_F(SpritemapTest, EveryMemberByName) {
    using engine::FieldMap;
    using engine::FieldValue;
    Spritemap s(sheet(96, 64), 32, 32);
    auto walk = s.add("walk", {4, 5});
    auto rest = s.add("rest", {1});
    const auto object = [](auto p) { return FieldValue(std::shared_ptr<engine::Object>(p)); };
    testrig::expectReadOnly(s, {
        {"currentAnim", std::string()}, {"frameCount", 6.0}, {"columns", 3.0}, {"rows", 2.0},
        {"_rect", platform::Rectangle(0, 0, 32, 32)}, {"_width", 96.0}, {"_height", 64.0},
        {"_columns", 3.0}, {"_rows", 2.0}, {"_frameCount", 6.0},
        {"_atlas", object(s.tileAtlas())},
    });
    EXPECT_EQ(s.getValue("_anims"), FieldValue(FieldMap{{"rest", object(rest)}, {"walk", object(walk)}}));

    auto dash = std::make_shared<engine::graphics::Animation>("dash", std::vector<int>{3}, 30);
    testrig::expectWritable(s, {
        {"complete", 0.0}, {"rate", 2.0}, {"_anims", FieldMap{{"dash", object(dash)}, {"walk", object(walk)}}},
        {"_anim", object(walk)}, {"_index", 1.0}, {"index", 0.0}, {"frame", 2.0}, {"_anim", FieldValue{}},
    });
    EXPECT_EQ(s.get_frame(), 2) << "frame went through its setter";
    // The frame shown and the timer: "_frame" takes a frame of the sheet (reduced into
    // it) and shows it without stopping the animation; the timer any finite number.
    s.play("walk");
    testrig::expectWritable(s, {{"_frame", 1.0}, {"_timer", 0.75}});
    EXPECT_EQ(s.get_currentAnim(), "walk") << "writing _frame keeps the animation";
    EXPECT_EQ(s.region(), s.tileAtlas()->getRegion(1)) << "the frame written is the one drawn";
    s.setValue("_frame", -1.0);
    EXPECT_EQ(s.get_frame(), 5) << "a frame outside the sheet is reduced into it";
    EXPECT_EQ(s.region(), s.tileAtlas()->getRegion(5));
    testrig::expectRefused(s, {{"_timer", std::nan("")}, {"_timer", std::numeric_limits<double>::infinity()}});
    testrig::expectRefused(s, {{"_anims", FieldMap{{"dash", FieldValue{}}}},
                               {"_anims", FieldMap{{"dash", std::string("run")}}},
                               {"_anims", FieldValue{}}, {"_anim", 1.0}});
    s.play("dash");
    EXPECT_EQ(s.get_currentAnim(), "dash") << "a refused map changes nothing";
    EXPECT_EQ(s.get_frame(), 3);
    s.play("rest");
    EXPECT_EQ(s.get_currentAnim(), "") << "gone with the map written";
}

// An animation's members by name: its fields written and read back, "parent" write-only,
// "_parent" the spritemap while it exists. Frames written by name that fall outside the
// sheet, or a count past the list, show frame 0.
TEST_F(SpritemapTest, AnimationMembersByName) {
    using engine::FieldList;
    using engine::FieldValue;
    auto s = std::make_shared<Spritemap>(sheet(96, 32), 32, 32);
    auto walk = s->add("walk", {0, 1});
    EXPECT_EQ(walk->getValue("_parent"), FieldValue(static_cast<engine::Object*>(s.get())));
    EXPECT_EQ(walk->getValue("parent"), FieldValue{}) << "write-only";
    testrig::expectWritable(*walk, {{"name", std::string("walk")},
                                    {"frames", FieldList{2.0, 7.0, -1.0}},
                                    {"frameRate", 30.0},
                                    {"frameCount", 3.0},
                                    {"loop", 1.0}});
    testrig::expectReadOnly(*walk, {{"_parent", static_cast<engine::Object*>(s.get())}});
    testrig::expectRefused(*walk, {{"frames", 2.0}, {"parent", std::string("sheet")}});

    s->play("walk");
    EXPECT_EQ(s->get_frame(), 2);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        s->update();
        frames.push_back(s->get_frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 2, 0})) << "frames 7 and -1 are off the sheet";
    walk->setValue("frameCount", 0.0);
    EXPECT_EQ(s->set_index(5), 0);

    Spritemap other(sheet(96, 32), 32, 32);
    other.add("walk", {1});
    walk->setValue("parent", FieldValue{});
    EXPECT_EQ(walk->getValue("_parent"), FieldValue{});
    walk->setValue("parent", static_cast<engine::Object*>(&other));
    walk->play();
    EXPECT_EQ(other.get_currentAnim(), "walk") << "plays on the spritemap written";
    walk->setValue("parent", std::static_pointer_cast<engine::Object>(s));
    auto kept = s->add("kept", {1});
    s.reset();
    EXPECT_EQ(kept->getValue("_parent"), FieldValue{}) << "a spritemap that is gone reads as null";
    EXPECT_NO_THROW(kept->play());
}

// The end callback by name: a function value written runs at each lap, reads back as
// itself, and may replace itself while it runs.
TEST_F(SpritemapTest, CallbackByName) {
    Spritemap s(sheet(96, 32), 32, 32);
    s.add("loop", {0, 1}, 30);
    s.play("loop");
    int laps = 0;
    const engine::FieldFunction lap("lap", [&](const engine::FieldList&) {
        ++laps;
        s.setValue("callbackFunc", engine::FieldValue{});
        return engine::FieldValue{};
    });
    testrig::expectWritable(s, {{"callbackFunc", lap}});
    step(s, 4);
    EXPECT_EQ(laps, 1) << "the callback removed itself at the first lap";
    EXPECT_EQ(s.getValue("callbackFunc"), engine::FieldValue{});
}

// Speeds far past any real one: an update passes the whole frames due at once, lands
// where stepping frame by frame would (5000 frames from frame 0 of a 3-frame loop:
// frame 2, half a frame left over) and calls the lap callback a bounded number of
// times; a non-looping animation ends. A speed of no finite size moves nothing, and the
// animation goes on from where it was once the speed is sane again.
TEST_F(SpritemapTest, SpeedsPastAnyRealOneStayBounded) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double rate;
        double frameRate;
        bool loop;
        int frame;      // shown after one update
        double timer;   // left after it
        bool complete;
        int minCalls, maxCalls;
    };
    const Case cases[] = {
        {"5000 frames due", 5000.5, 30, true, 2, 0.5, false, 1, 8},
        {"rate 1e17", 1e17, 30, true, -1, 0, false, 1, 8},
        {"frame rate 1e300", 1, 1e300, true, -1, 0, false, 1, 8},
        {"rate 1e17, not looping", 1e17, 30, false, 2, 0, true, 1, 1},
        {"rate NaN", std::nan(""), 30, true, 0, 0, false, 0, 0},
        {"rate +inf", inf, 30, true, 0, 0, false, 0, 0},
        {"rate -inf", -inf, 30, true, 0, 0, false, 0, 0},
        {"frame rate NaN", 1, std::nan(""), true, 0, 0, false, 0, 0},
        {"rate and frame rate past the largest number", 1e200, 1e200, true, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        Spritemap s(sheet(96, 32), 32, 32, [&] { ++calls; });
        auto run = s.add("run", {0, 1, 2}, c.frameRate, c.loop);
        s.play("run");
        s.rate = c.rate;
        s.update();
        if (c.frame >= 0) {
            EXPECT_EQ(s.get_frame(), c.frame);
            EXPECT_EQ(s.getValue("_timer"), engine::FieldValue(c.timer));
        } else {
            EXPECT_GE(s.get_frame(), 0);
            EXPECT_LT(s.get_frame(), 3);
        }
        EXPECT_EQ(s.complete, c.complete);
        EXPECT_GE(calls, c.minCalls);
        EXPECT_LE(calls, c.maxCalls);
        if (!c.complete) {
            s.rate = 1;
            run->frameRate = 30;
            const int before = s.get_frame();
            s.update();
            EXPECT_EQ(s.get_frame(), (before + 1) % 3) << "a sane speed goes on from there";
        }
    }
}
