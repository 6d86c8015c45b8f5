/*
 * Checks the engine's Text graphic: how it sizes its box from the laid-out field, when it renders
 * and replaces its atlas region, how rich-text tags map to formats at character positions, and how
 * each member reads and writes by name. Every Text here is built from options(), which fixes the
 * font file and colour. Colour checks go through pixelsOf, which scans the whole bitmap of the
 * atlas data behind the text's region, so they see what was actually drawn rather than what was
 * asked for.
 */
#include "GraphicsFixture.hpp"

#include "engine/graphics/Text.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "tests/common/MembersByName.hpp"

using namespace gfxtest;
using engine::graphics::StyleType;
using engine::graphics::Text;
using engine::graphics::TextOptions;

namespace {
// Every Text in these tests is laid out in this font file, so the pixel counts below depend on it.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Sets only the font and colour, leaving every other option at its TextOptions default.
TextOptions options(std::uint32_t color = 0xFFFFFF) {
    TextOptions o;
    o.font = kFont;
    o.color = color;
    return o;
}

// Counts the pixels of the text's own bitmap (the tile path's picture) in a colour.
int pixelsOf(const Text& t, std::uint32_t rgb) {
    int n = 0;
    // The parent's bitmap is the whole picture behind the region, so the count covers that full
    // bitmap, not just the region's rectangle.
    const auto& b = *t.region()->parent()->bitmap();
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const auto p = b.getPixel32(x, y);
            // A pixel counts only if its alpha byte is above 0x80 and its RGB matches exactly, so
            // blended edge pixels are left out; the tests therefore ask for more than a floor
            // rather than an exact count.
            n += (p >> 24) > 0x80 && (p & 0xFFFFFF) == rgb;
        }
    return n;
}
} // namespace

using TextTest = GraphicsTest;

TEST_F(TextTest, MeasuresItsTextAndGrowsButNeverShrinks) {
    Text t("Hi", 0, 0, 0, 0, options());
    // Although 0 was passed for width and height, a new Text sizes its box to the field's measured
    // text plus 4 in each direction.
    EXPECT_EQ(t.get_width(), static_cast<int>(t.field().textWidth() + 4));
    EXPECT_EQ(t.get_height(), static_cast<int>(t.field().textHeight() + 4));
    // The font option does not reach the font member, which stays empty, and size reads 0.
    EXPECT_EQ(t.size, 0);
    EXPECT_EQ(t.font, "");
    EXPECT_FALSE(t.get_blit());
    const int small = t.get_width();
    // Longer text widens the box, and the new width equals the stored textWidth.
    t.set_text("A much longer line of text");
    EXPECT_GT(t.get_width(), small);
    EXPECT_EQ(t.get_width(), t.textWidth);
    const int wide = t.get_width();
    // Going back to the short text keeps the wider box, so the width only grows.
    t.set_text("Hi");
    EXPECT_EQ(t.get_width(), wide);

    TextOptions fixed = options();
    // With resizing off, the 200 passed to the constructor holds however long the text gets.
    fixed.resizable = false;
    Text f("A much longer line of text", 0, 0, 200, 0, fixed);
    f.set_text("An even much longer line of text than before");
    EXPECT_EQ(f.get_width(), 200);
}

TEST_F(TextTest, TakesItsColourOptionAtTheFirstRender) {
    // Red is asked for at construction; if the first render used the default white before taking
    // the option, white pixels would show and the second check would fail.
    Text t("Red", 0, 0, 0, 0, options(0xFF0000));
    EXPECT_GT(pixelsOf(t, 0xFF0000), 20);
    EXPECT_EQ(pixelsOf(t, 0xFFFFFF), 0);
    // The stored colour and the low 24 bits of 0x1FF0000 are both 0xFF0000, so this holds whether
    // set_color returns the old colour or the masked new one.
    EXPECT_EQ(t.set_color(0x1FF0000), 0xFF0000u);
}

TEST_F(TextTest, UnchangedTextIsNotRenderedAgainAndGrowthReplacesTheRegion) {
    Text t("Same", 0, 0, 0, 0, options());
    // renders() counts layouts into the bitmap; writing the same text and the same size must not
    // add one.
    const int renders = t.renders();
    t.set_text("Same");
    t.set_size(0);  // the stored size is 0 already
    EXPECT_EQ(t.renders(), renders);
    // Held here so their state can be read after the text moves to a new region.
    auto oldRegion = t.region();
    auto oldData = oldRegion->parent();
    // Text too wide for the old region costs exactly one more render and lands in a different
    // region whose data has one holder.
    t.set_text("Something much longer than before");
    EXPECT_EQ(t.renders(), renders + 1);
    EXPECT_NE(t.region(), oldRegion);
    EXPECT_EQ(oldRegion->parent(), nullptr);  // destroyed, its data released
    EXPECT_EQ(oldData->refCount(), 0);
    EXPECT_EQ(t.region()->parent()->refCount(), 1);
}

TEST_F(TextTest, RichTextTagsSelectStylesAtTheirPositions) {
    Text t("", 0, 0, 0, 0, options());
    StyleType red;
    red.color = 0xFF0000;
    StyleType big;
    big.size = 30;
    // Styles are registered under their tag names before the rich text that uses them is set.
    t.addStyle("red", red);
    t.addStyle("big", big);
    t.set_richText(std::string("a <red>bc</red> d <big>ef</big> <none>g</none>"));
    EXPECT_EQ(t.get_text(), "a bc d ef g");
    EXPECT_EQ(t.field().text(), "a bc d ef g");
    EXPECT_EQ(t.field().getTextFormat(1).color, 0xFFFFFFu);
    EXPECT_EQ(t.field().getTextFormat(2).color, 0xFF0000u);
    EXPECT_EQ(t.field().getTextFormat(3).color, 0xFF0000u);
    EXPECT_EQ(t.field().getTextFormat(4).color, 0xFFFFFFu);
    EXPECT_EQ(t.field().getTextFormat(7).size, 30);
    EXPECT_EQ(t.field().getTextFormat(10).size, 16);
    // Red pixels show that the tag's colour reached the rendered bitmap, not only the field's
    // format.
    EXPECT_GT(pixelsOf(t, 0xFF0000), 10);

    // Pairs whose text holds a forbidden character stay as they stand.
    t.set_richText(std::string("<red>a:b</red>"));
    EXPECT_EQ(t.field().text(), "<red>a:b</red>");
    // Nested: the inner pair goes first; the field keeps the outer tags.
    t.set_richText(std::string("<big>x <red>y</red> z</big>"));
    EXPECT_EQ(t.get_text(), "x y z");
    EXPECT_EQ(t.field().text(), "<big>x y z</big>");
    // An unknown key throws even next to a valid one, and an empty map gives a default StyleType.
    EXPECT_THROW(engine::graphics::styleFromTextOptions({{"size", 3.0}, {"sizee", 1.0}}), std::invalid_argument);
    EXPECT_EQ(engine::graphics::styleFromTextOptions({}), StyleType());
}

// Every member of Text by name. The settings go through their setters; null makes a
// rich text plain again, which then reads as its plain text. The stored text writes
// through the text setters, the area's size is stored for the next layout, the default
// format (a record of the properties it sets) is replaced and laid out; the field is
// read only; the styles are a map of format records, used by the next render.
TEST_F(TextTest, EveryMemberByName) {
    using engine::FieldList;
    using engine::FieldMap;
    using engine::FieldValue;
    Text t("Hi", 0, 0, 0, 0, options());
    testrig::expectWritable(t, {{"text", std::string("Hello")},
                                {"richText", std::string("Rich")},
                                {"font", std::string(kFont)},
                                {"align", std::string("center")},
                                {"size", 20.0},
                                {"leading", 2.0},
                                {"wordWrap", 1.0},
                                {"resizable", 0.0},
                                {"textWidth", 7.0},
                                {"textHeight", 9.0}});
    EXPECT_TRUE(t.isRich());
    EXPECT_EQ(t.format().font, kFont) << "font went through its setter";
    EXPECT_EQ(t.format().align, "center") << "align went through its setter";
    // Writing null to richText makes the text plain; richText then reads back the plain text.
    t.setValue("richText", FieldValue{});
    EXPECT_FALSE(t.isRich());
    EXPECT_EQ(t.getValue("richText"), FieldValue(t.get_text()));
    // _text still holds "Rich", the last text written, while _richText now reads null.
    EXPECT_EQ(t.getValue("_text"), FieldValue(std::string("Rich")));
    EXPECT_EQ(t.getValue("_richText"), FieldValue{});
    // _format lists only the properties that were set, with the colour as a double; the font is
    // read from the format so the expectation does not rest on how the path was stored.
    EXPECT_EQ(t.getValue("_format"), FieldValue(FieldMap{{"align", std::string("center")}, {"color", double(0xFFFFFF)},
                                                         {"font", *t.format().font}, {"leading", 2.0},
                                                         {"size", 20.0}}));
    testrig::expectReadOnly(t, {{"_field", const_cast<platform::TextField*>(&t.field())}});
    const int renders = t.renders();
    // _richText is written and then cleared within the same list, so the text is plain again
    // before _format sets right alignment.
    testrig::expectWritable(t, {{"_text", std::string("Plain")}, {"_richText", std::string("<b>Bold</b>")},
                                {"_richText", FieldValue{}}, {"_width", 300.0}, {"_height", 40.0},
                                {"_format", FieldMap{{"align", std::string("right")}, {"color", double(0xFFFFFF)},
                                                     {"font", *t.format().font}, {"size", 12.0}}}});
    EXPECT_GT(t.renders(), renders) << "the text and format writes laid the text out again";
    EXPECT_EQ(t.format().align, "right");
    // Refused: a negative width, a height of 20000 and a format holding a key it does not know.
    testrig::expectRefused(t, {{"_width", -1.0}, {"_height", 20000.0}, {"_format", FieldMap{{"colour", 1.0}}}});
    // Values of the wrong type are refused too: a number for text or richText, null for align.
    testrig::expectRefused(t, {{"text", 1.0}, {"richText", 1.0}, {"align", FieldValue{}}});
    // t.align still reads "center" although _format set right alignment, so a _format write
    // changes the format without touching the align member.
    EXPECT_EQ(t.align, "center") << "a refused value changes nothing";

    // A style record may carry a list value: tabStops is a list of numbers.
    const FieldMap red{{"color", double(0xFF0000)}, {"bold", 1.0}, {"tabStops", FieldList{8.0, 16.0}}};
    testrig::expectWritable(t, {{"_styles", FieldMap{{"red", red}}}});
    // Refused: a style with an unknown key, a font that is not a string, a null record, and a
    // value that is not a map at all.
    testrig::expectRefused(t, {{"_styles", FieldMap{{"red", FieldMap{{"colour", 1.0}}}}},
                               {"_styles", FieldMap{{"red", FieldMap{{"font", 1.0}}}}},
                               {"_styles", FieldMap{{"red", FieldValue{}}}},
                               {"_styles", 1.0}});
    t.set_richText(std::string("<red>ab</red>"));
    EXPECT_GT(pixelsOf(t, 0xFF0000), 0) << "the style written by name lays the tagged text out";
}
