// The game entities', the image sequence's and the vector's members by name: one table
// per class, written and read back, or read only where the member is one the class
// keeps in step itself. And the segment maths looked up by name.

#include "PlantedAssets.hpp"

#include "engine/Core.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/EntityWrapper.hpp"
#include "game/foundation/FadeEntity.hpp"
#include "game/foundation/HighlightTextEntity.hpp"
#include "game/foundation/PNGSequence.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/foundation/VectorMath.hpp"
#include "tests/common/MembersByName.hpp"

#include <gtest/gtest.h>

using namespace game;
using engine::FieldFunction;
using engine::FieldList;
using engine::FieldValue;
using platform::Point;
using testrig::expectReadOnly;
using testrig::expectRefused;
using testrig::expectWritable;

namespace {

// The two planted 4 by 4 frames are the images the PNGSequence test loads by path.
class MembersByName : public ::testing::Test {
protected:
    void SetUp() override {
        assets = PlantedAssets::install();
        assets->plant("assets/frame0.png", 4, 4);
        assets->plant("assets/frame1.png", 4, 4);
    }
    void TearDown() override { platform::Assets::reset(); }

    // Upcasting to engine::Object makes the expected values compare like the object pointers the
    // members return.
    static std::shared_ptr<engine::Object> object(std::shared_ptr<engine::Object> o) { return o; }
    static std::shared_ptr<engine::graphics::Image> picture() {
        return std::make_shared<engine::graphics::Image>(platform::BitmapData::create(4, 4));
    }

    std::shared_ptr<PlantedAssets> assets;
};

TEST_F(MembersByName, CustomEntity) {
    CustomEntity e;
    expectWritable(e, {{"ObjectType", std::string("crate")},
                       {"Id", std::string("crate-7")},
                       {"listeners", FieldList{3.0, 9.0}},
                       {"_IsKeySelected", 1.0}});
    EXPECT_EQ(e.ObjectType, "crate");
    EXPECT_EQ(e.Id, "crate-7");
    EXPECT_EQ(e.listeners, (std::vector<platform::ListenerId>{3, 9}));
    e.width = 10;
    e.height = 10;
    e.set_IsKeySelected(true);
    ASSERT_TRUE(e.SelectedBox);
    expectReadOnly(e, {{"SelectedBox", object(e.SelectedBox)}, {"Events", &e.Events}});
    // Values of the wrong kind are refused: a number for text, nothing for an id, and text inside
    // the listener list.
    expectRefused(e, {{"ObjectType", 1.0}, {"Id", FieldValue{}}, {"listeners", FieldList{std::string("x")}}});
}

// The colour, written as a number, is stored as an integer. Writing _xPos leaves previousX alone,
// so the velocity read afterwards is the gap 4 - previousX.
TEST_F(MembersByName, EntityWrapper) {
    EntityWrapper body;
    expectWritable(body, {{"temporaryX", 1.5}, {"temporaryY", -2.0}, {"rotationSpeed", 3.0}, {"acceleration", 0.5},
                          {"color", double(0x123456)}, {"_xPos", 4.0}, {"_yPos", 5.0}, {"_angle", 90.0},
                          {"_visible", 0.0}, {"_rotationValue", 45.0}});
    EXPECT_EQ(body.color, 0x123456);
    EXPECT_EQ(body.get_vx(), 4.0 - body.previousX) << "the stored position is the velocity's";
}

// updateButton centres the 4 pixel glyph on the written Center, at x 75 - 2 = 73, and records it
// as SpecialGraphic, which is read only by name. DefaultSpecialGraphic accepts an object or
// nothing, but not text.
TEST_F(MembersByName, TypingText) {
    TypingText t("Hint");
    auto glyph = picture();
    expectWritable(t, {{"TotalText", std::string("Press \\I")},
                       {"ButtonType", std::string("ButtonLeft")},
                       {"Center", Point(75, 11)},
                       {"addedSpecial", 0.0},
                       {"DefaultSpecialGraphic", object(glyph)},
                       {"DefaultSpecialGraphic", FieldValue{}}});
    EXPECT_EQ(t.TotalText, "Press \\I");
    t.updateButton(glyph);
    EXPECT_EQ(glyph->x, 75 - 2) << "the glyph is centred on the Center written";
    expectReadOnly(t, {{"CurrentText", object(t.CurrentText)}, {"SpecialGraphic", object(glyph)}});
    expectRefused(t, {{"TotalText", 1.0}, {"DefaultSpecialGraphic", std::string("glyph")}});
}

TEST_F(MembersByName, HighlightTextEntity) {
    HighlightTextEntity row(300, 50, 0, "ButtonDown", "Jump");
    auto glyph = picture();
    // UpdateText with a glyph makes that glyph the row's ButtonImage, which is read back below.
    row.UpdateText("Button# 3", glyph);
    expectWritable(row, {{"Name", std::string("Leap")},
                         {"Value", std::string("Button# 4")},
                         {"Text", std::string("Leap")},
                         {"TextId", std::string("ButtonUp")},
                         {"Loc", Point(1, 2)},
                         {"Loc", FieldValue{}},
                         {"GoLeft", Point(-1, 0)},
                         {"GoRight", Point(1, 0)},
                         {"GoUp", Point(-2, 0)},
                         {"GoDown", Point(1, 0)}});
    EXPECT_EQ(row.GoUp, Point(-2, 0));
    expectReadOnly(row, {{"Highlight", object(row.Highlight)},
                         {"TextContainter", object(row.TextContainter)},
                         {"ButtonImage", object(glyph)}});
    // Loc accepts a point or nothing, while the Go directions take only points.
    expectRefused(row, {{"Name", 2.0}, {"TextId", FieldValue{}}, {"Loc", 1.0}, {"GoLeft", FieldValue{}}});
}

TEST_F(MembersByName, FadeEntity) {
    auto image = picture();
    FadeEntity fade(image);
    expectWritable(fade, {{"State", std::string("FadeOut")}, {"State", std::string()}});
    expectReadOnly(fade, {{"FadeImage", object(image)}});
    expectRefused(fade, {{"State", 0.5}});
}

TEST_F(MembersByName, PNGSequence) {
    using engine::FieldMap;
    // The constructor builds the "All" animation, so _anims reads back as a map of "All" and the
    // added "blink".
    PNGSequence bar({"assets/frame0.png", "assets/frame1.png"}, "Bar");
    auto blink = bar.addAnim("blink", {0, 1});
    auto all = bar._anims.at("All");
    expectReadOnly(bar, {{"_frameCount", 2.0}, {"_timer", 0.0}, {"index", 0.0}});
    EXPECT_EQ(bar.getValue("_anims"), FieldValue(FieldMap{{"All", object(all)}, {"blink", object(blink)}}));
    expectWritable(bar, {{"complete", 0.0}, {"flipped", 1.0}, {"rate", 2.0}, {"_anim", object(blink)},
                         {"_index", 1.0}, {"_frame", 1.0}, {"_anim", FieldValue{}}});

    // The animations by name: a map written whole, played by the names written.
    auto hold = std::make_shared<engine::graphics::Animation>("hold", std::vector<int>{1}, 5);
    // Writing _anims replaces the whole map. "hold" plays afterwards and shows Sequence[1], while
    // "All" is gone and play returns null for it. An empty entry, a non-animation entry, or an
    // animation named as text is refused.
    expectWritable(bar, {{"_anims", FieldMap{{"hold", object(hold)}}}});
    expectRefused(bar, {{"_anims", FieldMap{{"hold", FieldValue{}}}}, {"_anims", FieldMap{{"hold", 1.0}}},
                        {"_anim", std::string("hold")}});
    EXPECT_EQ(bar.play("hold"), hold);
    EXPECT_EQ(bar.getValue("_anim"), FieldValue(object(hold)));
    EXPECT_EQ(bar.get_children().at(0), bar.Sequence[1]);
    EXPECT_EQ(bar.play("All"), nullptr) << "gone with the map written";
    // "All" and a rate of 1 are restored for the callback part below, since the writes above left
    // the rate at 2.
    bar._anims["All"] = all;
    bar.rate = 1;

    // The images as a list: written whole; an index past the new end shows nothing.
    auto first = bar.Sequence[0];
    auto second = bar.Sequence[1];
    // A list written to Sequence may hold null entries: frame 2 shows the first image again, and
    // frame 1, the null, shows nothing.
    expectWritable(bar, {{"Sequence", FieldList{object(second), FieldValue{}, object(first)}}});
    bar.SetFrame(2);
    EXPECT_EQ(bar.get_children().at(0), first);
    bar.SetFrame(1);
    EXPECT_TRUE(bar.get_children().empty()) << "a null image shows nothing";
    expectRefused(bar, {{"Sequence", FieldList{std::string("frame0.png")}}, {"callbackFunc", 1.0}});
    EXPECT_EQ(bar.Sequence.size(), 3u) << "a refused list changes nothing";
    // Sequence is cut to one image, so the "All" animation runs past the end of the list.
    bar.setValue("Sequence", FieldList{object(first)});

    // The lap callback as a function value; "All" steps to frame 1, now past the list.
    engine::Core::fixed = true;
    engine::Core::frameRate = 5; // one frame of "All" (5 a second) per step
    int laps = 0;
    const FieldFunction lap("lap", [&laps](const FieldList&) {
        ++laps;
        return FieldValue{};
    });
    expectWritable(bar, {{"callbackFunc", lap}});
    bar.play("All");
    bar.update();
    EXPECT_TRUE(bar.get_children().empty());
    bar.update();
    EXPECT_EQ(laps, 1);
    EXPECT_EQ(bar.get_children().at(0), first);
    // Core's timing settings are shared by every test, so fixed timing is switched off and the
    // frame rate zeroed again.
    engine::Core::fixed = false;
    engine::Core::frameRate = 0;
}

// A vector's stored fields written by name; its derived values follow, read only.
TEST_F(MembersByName, VectorModel) {
    // After the ends (1, 1) and (4, 5) are written, a and b follow them. vx reads 3, the x span
    // from a to b, although 0 was written to _vx, while vy reads back the 2 written and rx reads
    // -2.
    VectorModel v(0, 0, 3, 4);
    expectWritable(v, {{"_a", Point(1, 1)}, {"_b", Point(4, 5)}, {"_vx", 0.0}, {"_vy", 2.0}});
    expectReadOnly(v, {{"a", Point(1, 1)}, {"b", Point(4, 5)}, {"vx", 3.0}, {"vy", 2.0}, {"rx", -2.0}});
    expectRefused(v, {{"_a", 1.0}, {"_vx", Point(1, 1)}});
}

// The segment maths looked up by name and called through the value: vectors in and
// out as objects, a motion model by its members by name.
TEST_F(MembersByName, VectorMathFunctions) {
    // dotProduct of u (3, 4) and w, which runs 10 along x, gives 3, u's component along w's
    // direction.
    auto u = std::make_shared<VectorModel>(0, 0, 3, 4);
    auto w = std::make_shared<VectorModel>(1, 1, 11, 1);
    auto dot = VectorMath::byName("dotProduct");
    ASSERT_TRUE(dot);
    EXPECT_EQ((*dot)({object(u), object(w)}), FieldValue(3.0));
    EXPECT_EQ((*VectorMath::byName("distance"))({0.0, 0.0, 3.0, 4.0}), FieldValue(5.0));
    // findIntersection gives 0.5 for a vertical segment at x 5 crossing one that runs from 0 to
    // 10.
    auto crossing = (*VectorMath::byName("findIntersection"))(
        {object(std::make_shared<VectorModel>(0, 0, 10, 0)), object(std::make_shared<VectorModel>(5, -5, 5, 5))});
    EXPECT_EQ(crossing, FieldValue(0.5));

    // project maps u onto w and returns a new vector object from w's start (1, 1) to (4, 1), 3
    // along it.
    auto project = VectorMath::byName("project");
    auto projected = std::get<std::shared_ptr<engine::Object>>((*project)({object(u), object(w)}));
    EXPECT_EQ(projected->getValue("a"), FieldValue(Point(1, 1)));
    EXPECT_EQ(projected->getValue("b"), FieldValue(Point(4, 1)));
    EXPECT_EQ(projected->getValue("vx"), FieldValue(3.0));

    EntityWrapper body;
    body.set_vx(0);
    body.set_vy(5);
    // bounceOnPlane reaches the body's motion members through a raw Object pointer, then takes the
    // plane and the two factors 0.5 and 1.0.
    auto floor = std::make_shared<VectorModel>(0, 0, 10, 0);
    (*VectorMath::byName("bounceOnPlane"))({static_cast<engine::Object*>(&body), object(floor), 0.5, 1.0});
    EXPECT_DOUBLE_EQ(body.get_vy(), -2.5) << "the part along the normal reversed and halved";

    // An unknown name gives nothing back. A call with too few arguments, or with a vector where a
    // motion model is expected, throws std::invalid_argument.
    EXPECT_FALSE(VectorMath::byName("cross"));
    EXPECT_THROW((*VectorMath::byName("bounce"))({object(u)}), std::invalid_argument);
    EXPECT_THROW((*VectorMath::byName("bounceOnPlane"))({object(u), object(floor), 0.5, 1.0}), std::invalid_argument)
        << "a vector has no motion members";
}

} // namespace
