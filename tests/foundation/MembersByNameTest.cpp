// The game entities' and the image sequence's members that are no numbers, by name:
// one table per class, written and read back, or read only where the member is a
// graphic the class shows and keeps in step itself.

#include "PlantedAssets.hpp"

#include "engine/graphics/Image.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/FadeEntity.hpp"
#include "game/foundation/HighlightTextEntity.hpp"
#include "game/foundation/PNGSequence.hpp"
#include "game/foundation/TypingText.hpp"
#include "tests/common/MembersByName.hpp"

#include <gtest/gtest.h>

using namespace game;
using engine::FieldValue;
using testrig::expectReadOnly;
using testrig::expectRefused;
using testrig::expectWritable;

namespace {

class MembersByName : public ::testing::Test {
protected:
    void SetUp() override {
        assets = PlantedAssets::install();
        assets->plant("assets/frame0.png", 4, 4);
        assets->plant("assets/frame1.png", 4, 4);
    }
    void TearDown() override { platform::Assets::reset(); }

    static std::shared_ptr<engine::Object> object(std::shared_ptr<engine::Object> o) { return o; }
    static std::shared_ptr<engine::graphics::Image> picture() {
        return std::make_shared<engine::graphics::Image>(platform::BitmapData::create(4, 4));
    }

    std::shared_ptr<PlantedAssets> assets;
};

TEST_F(MembersByName, CustomEntity) {
    CustomEntity e;
    expectWritable(e, {{"ObjectType", std::string("crate")}, {"Id", std::string("crate-7")}});
    EXPECT_EQ(e.ObjectType, "crate");
    EXPECT_EQ(e.Id, "crate-7");
    expectRefused(e, {{"ObjectType", 1.0}, {"Id", FieldValue{}}});
}

TEST_F(MembersByName, TypingText) {
    TypingText t("Hint");
    auto glyph = picture();
    expectWritable(t, {{"TotalText", std::string("Press \\I")},
                       {"ButtonType", std::string("ButtonLeft")},
                       {"DefaultSpecialGraphic", object(glyph)},
                       {"DefaultSpecialGraphic", FieldValue{}}});
    EXPECT_EQ(t.TotalText, "Press \\I");
    t.updateButton(glyph);
    expectReadOnly(t, {{"CurrentText", object(t.CurrentText)}, {"SpecialGraphic", object(glyph)}});
    expectRefused(t, {{"TotalText", 1.0}, {"DefaultSpecialGraphic", std::string("glyph")}});
}

TEST_F(MembersByName, HighlightTextEntity) {
    HighlightTextEntity row(300, 50, 0, "ButtonDown", "Jump");
    auto glyph = picture();
    row.UpdateText("Button# 3", glyph);
    expectWritable(row, {{"Name", std::string("Leap")},
                         {"Value", std::string("Button# 4")},
                         {"Text", std::string("Leap")},
                         {"TextId", std::string("ButtonUp")}});
    expectReadOnly(row, {{"Highlight", object(row.Highlight)},
                         {"TextContainter", object(row.TextContainter)},
                         {"ButtonImage", object(glyph)}});
    expectRefused(row, {{"Name", 2.0}, {"TextId", FieldValue{}}});
}

TEST_F(MembersByName, FadeEntity) {
    auto image = picture();
    FadeEntity fade(image);
    expectWritable(fade, {{"State", std::string("FadeOut")}, {"State", std::string()}});
    expectReadOnly(fade, {{"FadeImage", object(image)}});
    expectRefused(fade, {{"State", 0.5}});
}

TEST_F(MembersByName, PNGSequence) {
    PNGSequence bar({"assets/frame0.png", "assets/frame1.png"}, "Bar");
    bar.addAnim("blink", {0, 1});
    expectReadOnly(bar, {{"_anim", FieldValue{}}});
    bar.play("blink");
    expectReadOnly(bar, {{"_anim", std::string("blink")}});
    bar.play("no such animation");
    expectReadOnly(bar, {{"_anim", FieldValue{}}});
}

} // namespace
