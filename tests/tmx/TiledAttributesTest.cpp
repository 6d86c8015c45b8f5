// Attribute readers and properties of the map reader.

#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "tmx/TiledAttributes.hpp"
#include "tmx/TiledError.hpp"
#include "tmx/TiledProperties.hpp"

using tmx::TiledAttributes;
using tmx::TiledError;
using tmx::TiledProperties;

namespace {

// Parses one element; the document is kept alive by the fixture.
class Xml : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT lets a test go on with an empty node. The returned node is only
    // valid while _doc lives, which is why the fixture owns the document.
    pugi::xml_node parse(const char* text) {
        EXPECT_TRUE(_doc.load_string(text));
        return _doc.first_child();
    }
    pugi::xml_document _doc;
};

// Returns the TiledError text, or "(no error)" when fn returns normally. A wrongly accepted input
// then fails as a string mismatch instead of stopping the test. Any other exception type passes
// through.
std::string messageOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const TiledError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

// parseInt skips leading blanks, takes an optional sign and stops at the first non-digit, so
// "12abc" and "1 2" give 12 and 1. A string with no digits gives 0. Decimal values saturate at the
// int32 limits. Hex with 0x or 0X is read as a 32-bit pattern, so 0xFFFFFFFF is -1. Hex wider than
// 32 bits gives -1, and a bare "0x" gives 0.
TEST(TiledIntegerReading, ReadsDecimalHexAndSaturates) {
    struct Case { const char* text; std::int32_t expected; };
    const Case cases[] = {
        {"12abc", 12}, {"abc", 0}, {"", 0}, {"0x1F", 31}, {"0X1f", 31}, {" -3", -3}, {"\t+7", 7},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"0xFFFFFFFF", -1},
        {"0x80000004", static_cast<std::int32_t>(0x80000004u)}, {"0x123456789", -1}, {"0x", 0}, {"1 2", 1},
    };
    // The input text goes into the failure message, so each failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(TiledAttributes::parseInt(c.text), c.expected) << c.text;
}

// parseGid reads decimal up to 4294967295 as an unsigned 32-bit pattern, which keeps the high flag
// bits. For example, 2147483652 is 0x80000004. Anything larger gives -1. parseInt saturates the
// same text to 2147483647 instead.
TEST(TiledIntegerReading, TileIdsKeepTheirFlipBitsInDecimal) {
    EXPECT_EQ(TiledAttributes::parseGid("2147483652"), static_cast<std::int32_t>(0x80000004u));
    EXPECT_EQ(TiledAttributes::parseGid("4294967295"), -1);
    EXPECT_EQ(TiledAttributes::parseGid("99999999999"), -1);
    EXPECT_EQ(TiledAttributes::parseGid("17"), 17);
    EXPECT_EQ(TiledAttributes::parseInt("2147483652"), 2147483647);
}

// Leading blanks are skipped, and the longest valid prefix is read. "2e" yields 2 because an
// exponent marker without digits is left unread. Text with no number gives NaN, and so do "inf"
// and a lone dot.
TEST(TiledFloatReading, ReadsTheLongestNumberPrefix) {
    EXPECT_DOUBLE_EQ(TiledAttributes::parseFloat(" 0.5x"), 0.5);
    EXPECT_DOUBLE_EQ(TiledAttributes::parseFloat("-1.5e2"), -150.0);
    EXPECT_DOUBLE_EQ(TiledAttributes::parseFloat("2e"), 2.0);
    EXPECT_DOUBLE_EQ(TiledAttributes::parseFloat(".25"), 0.25);
    EXPECT_TRUE(std::isnan(TiledAttributes::parseFloat("abc")));
    EXPECT_TRUE(std::isnan(TiledAttributes::parseFloat("inf")));
    EXPECT_TRUE(std::isnan(TiledAttributes::parseFloat(".")));
}

// An empty value counts as present: the default is ignored, getNonEmpty throws, and getInt reads
// it as 0, the same as parseInt("").
TEST_F(Xml, EmptyAttributeIsPresent) {
    auto xml = parse("<tileset name=\"\" count=\"\"/>");
    EXPECT_EQ(TiledAttributes::get(xml, "name", std::string("x")), std::string(""));
    EXPECT_EQ(messageOf([&] { TiledAttributes::getNonEmpty(xml, "name"); }),
              "Attribute 'name' in <tileset> can't be empty.");
    EXPECT_EQ(TiledAttributes::getInt(xml, "count"), 0);
}

// A missing attribute falls back to the given default, which is parsed like real text, so "0x10"
// gives 16. With no default and the required flag false, get returns nullopt, getFloat returns NaN
// and getEnum returns nullopt. getPositiveInt still throws, because an absent value is not
// positive. With no default and the flag left at its default, get throws "Missing attribute".
TEST_F(Xml, AbsentAttributes) {
    auto xml = parse("<layer/>");
    EXPECT_EQ(TiledAttributes::get(xml, "name", std::string("d")), std::string("d"));
    EXPECT_EQ(TiledAttributes::get(xml, "name", std::nullopt, false), std::nullopt);
    EXPECT_EQ(messageOf([&] { TiledAttributes::get(xml, "name"); }), "Missing attribute 'name' in <layer>.");
    EXPECT_TRUE(std::isnan(TiledAttributes::getFloat(xml, "opacity", std::nullopt, false)));
    EXPECT_EQ(messageOf([&] { TiledAttributes::getPositiveInt(xml, "w", std::nullopt, false); }),
              "Attribute 'w' in <layer> must be a positive Int.");
    EXPECT_EQ(TiledAttributes::getInt(xml, "w", std::string("0x10")), 16);
    EXPECT_EQ(TiledAttributes::getEnum(xml, "orientation", {"orthogonal"}, std::nullopt, false), std::nullopt);
}

// getInt accepts " -3" after skipping the blank, and only the non-negative check rejects it. Enum
// matching is case-sensitive, so "Orthogonal" fails while "orthogonal" passes.
TEST_F(Xml, CheckedIntegersAndEnums) {
    auto xml = parse("<map width=\" -3\" o=\"Orthogonal\" p=\"orthogonal\"/>");
    EXPECT_EQ(TiledAttributes::getInt(xml, "width"), -3);
    EXPECT_EQ(messageOf([&] { TiledAttributes::getNonNegativeInt(xml, "width"); }),
              "Attribute 'width' in <map> must be a non-negative Int.");
    const std::vector<std::string> orientations{"orthogonal", "isometric", "hexagonal", "shifted"};
    EXPECT_EQ(messageOf([&] { TiledAttributes::getEnum(xml, "o", orientations); }),
              "Attribute 'o' in <map> has not a valid value.");
    EXPECT_EQ(TiledAttributes::getEnum(xml, "p", orientations), std::string("orthogonal"));
}

// A repeated name keeps its last value, here 7, and the comment between properties is skipped. A
// present empty value wins over a default, so "e" is false even with the default true. The value
// "7" is not true either. Missing names fall back to 0, NaN or the given default.
TEST_F(Xml, PropertiesKeepTheLastTextPerName) {
    auto xml = parse("<properties><property name=\"Id\" value=\"1\"/><!-- c -->"
                     "<property name=\"Id\" value=\"7\"/><property name=\"e\" value=\"\"/>"
                     "<property name=\"n\" value=\"0x10\"/><property name=\"f\" value=\"2.5\"/></properties>");
    TiledProperties p(xml);
    EXPECT_EQ(p.get("Id"), std::string("7"));
    EXPECT_EQ(p.get("e"), std::string(""));
    EXPECT_EQ(p.get("none"), std::nullopt);
    EXPECT_EQ(p.get("none", std::string("d")), std::string("d"));
    EXPECT_EQ(p.getInt("n"), 16);
    EXPECT_EQ(p.getInt("none"), 0);
    EXPECT_EQ(p.getInt("none", 5), 5);
    EXPECT_DOUBLE_EQ(p.getFloat("f", 1.0), 2.5);
    EXPECT_TRUE(std::isnan(p.getFloat("none")));
    EXPECT_FALSE(p.getBool("e", true));
    EXPECT_FALSE(p.getBool("Id"));
    EXPECT_TRUE(p.getBool("none", true));
}

// Only the exact text "1" reads as true. "true", "01" and "0" are all false, and so is a missing
// name without a default.
TEST_F(Xml, BoolIsTrueOnlyForOne) {
    auto xml = parse("<properties><property name=\"a\" value=\"1\"/><property name=\"b\" value=\"true\"/>"
                     "<property name=\"c\" value=\"01\"/><property name=\"d\" value=\"0\"/></properties>");
    TiledProperties p(xml);
    EXPECT_TRUE(p.getBool("a"));
    EXPECT_FALSE(p.getBool("b"));
    EXPECT_FALSE(p.getBool("c"));
    EXPECT_FALSE(p.getBool("d"));
    EXPECT_FALSE(p.getBool("missing"));
}
