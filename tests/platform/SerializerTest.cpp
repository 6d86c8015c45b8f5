/*
 * Tests the text format that Serializer writes and Unserializer reads back. They check a round
 * trip of a record holding each kind of value, the exact tags written for small inputs, and that
 * malformed text fails with a SerialError whose message names the fault. They also check that
 * nesting depth is limited and that class and enum names are checked only when a predicate is set.
 * Finally, they check that unserializeArray hands over each element before a fault, and that a cap
 * on decoded size is enforced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Serializer.hpp"

using namespace platform;

namespace {

SerialValue sampleRecord() {
    SerialRecord axis{"JoyStickAxisInfo", {{"AxisType", "Stick"}, {"AxisX", 0}, {"AxisY", 1}, {"AxisZ", nullptr}}};
    SerialCustom binding{"JoyStickButtonInfo", {"Jump", false, SerialValue(axis), 3}};
    SerialArray list{SerialValue(binding), nullptr, nullptr, nullptr, SerialValue(binding)};
    // The extreme numbers (int32 limits, -1.5e300, infinity) and the string with a percent sign,
    // non-ASCII letters, a quote and a colon test escaping and number parsing. KindByIndex has an
    // empty name, so it is written by index 5 with one argument.
    return SerialObject{{{"MaxLevel", 4},
                         {"LastLevel", -7},
                         {"Scores", SerialArray{1, 2, 2147483647, std::numeric_limits<std::int32_t>::min()}},
                         {"Ratio", 0.1},
                         {"Big", -1.5e300},
                         {"Inf", std::numeric_limits<double>::infinity()},
                         {"ControllerType", "PS3 50%+ ü/é:\"x\""},
                         {"Empty", ""},
                         {"On", true},
                         {"Buttons", SerialRecord{"JoyStickButtonInfoList", {{"list", list}}}},
                         {"Kind", SerialEnum{"AssetType", "IMAGE", -1, {}}},
                         {"KindByIndex", SerialEnum{"AssetType", "", 5, {"arg"}}}}};
}

TEST(Serializer, RoundTripKeepsEveryKindOfValue) {
    const SerialValue value = sampleRecord();
    const std::string text = Serializer::run(value);
    EXPECT_EQ(Unserializer::run(text), value);
    // Repeated strings are written once, then referenced.
    EXPECT_NE(text.find("u3"), std::string::npos);
    // The second 'a b' in the test below comes out as R0, so 'R' marks a reference back to an
    // earlier string.
    EXPECT_NE(text.find('R'), std::string::npos);
}

TEST(Serializer, NaNReadsBackAsNaN) {
    // NaN never equals itself, so operator== cannot check this round trip; isnan is used instead.
    const SerialValue v = Unserializer::run(Serializer::run(std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(v.is<double>());
    EXPECT_TRUE(std::isnan(*v.as<double>()));
}

TEST(Serializer, WritesTheDocumentedTags) {
    // Traced: a opens the array, z is 0, y5:a%20b is the string with its space escaped (5 counts
    // the escaped characters), R0 refers to string 0, n is null and h closes the array.
    EXPECT_EQ(Serializer::run(SerialArray{SerialValue(0), "a b", "a b", nullptr}), "azy5:a%20bR0nh");
    // Written by index: j, the enum name, then the index 2 and an argument count of 0.
    EXPECT_EQ(Serializer::run(SerialEnum{"AssetType", "", 2, {}}), "jy9:AssetType:2:0");
    // Written by name: w, the enum name and constructor name as strings, then the argument count
    // 0.
    EXPECT_EQ(Serializer::run(SerialEnum{"AssetType", "IMAGE", -1, {}}), "wy9:AssetTypey5:IMAGE:0");
}

// reason is a substring the error message must contain, not the whole message.
struct Malformed {
    const char* text;
    const char* reason;
};

// Makes gtest name each failing case by its input text.
void PrintTo(const Malformed& m, std::ostream* os) { *os << '"' << m.text << '"'; }

class SerializerMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(SerializerMalformed, ThrowsAClearError) {
    try {
        Unserializer::run(GetParam().text);
        FAIL() << "no error for " << GetParam().text;
    } catch (const SerialError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SerializerMalformed,
    ::testing::Values(Malformed{"", "end of text"}, Malformed{"x", "unknown tag 'x'"},
                      Malformed{"y10:abc", "runs past the end"}, Malformed{"y-1:abc", "runs past the end"},
                      Malformed{"y2:%4", "incomplete percent escape"}, Malformed{"y3:%zz", "bad percent escape"},
                      Malformed{"R0", "out of range"}, Malformed{"a", "end of text inside an array"},
                      Malformed{"i99999999999", "out of range"}, Malformed{"i", "expected a number"},
                      Malformed{"d1.2.3", "floating-point"}, Malformed{"au0h", "bad count"},
                      Malformed{"au99999999h", "bad count"}, Malformed{"cy1:A", "end of text inside an object"},
                      Malformed{"cz", "expected a string"}, Malformed{"wy1:Ey1:A:5", "bad enum argument count"},
                      Malformed{"nn", "after the value"}, Malformed{"ai17", "cut off"},
                      Malformed{"aoy1:xi3", "cut off"}, Malformed{"au2", "cut off"}));

TEST(Serializer, DeepNestingIsRefusedNotACrash) {
    // Each 'a' or 'o' opens one more level, so recursive parsing would need 100000 frames.
    EXPECT_THROW(Unserializer::run(std::string(100000, 'a')), SerialError);
    EXPECT_THROW(Unserializer::run(std::string(100000, 'o')), SerialError);
}

TEST(Serializer, UnknownClassOrEnumIsRefusedWhenChecked) {
    Unserializer records("cy5:Ghostg");
    // With the predicate set, any class name it rejects throws SerialError, even if the record is
    // well formed.
    records.knownClass = [](const std::string& n) { return n == "AssetData"; };
    EXPECT_THROW(records.unserialize(), SerialError);
    Unserializer enums("wy5:Ghosty1:A:0");
    enums.knownEnum = [](const std::string& n) { return n == "AssetType"; };
    EXPECT_THROW(enums.unserialize(), SerialError);
}

TEST(Serializer, ArrayElementsBeforeAFaultAreDelivered) {
    struct Case {
        const char* text;
        std::vector<SerialValue> delivered;
    };
    const Case cases[] = {
        {"azi1u2x", {0, 1, nullptr, nullptr}},
        // The text ends inside a number, which may have lost digits: it is not delivered.
        {"azi4i1", {0, 4}},
        {"ad0.5d1.2", {0.5}},
    };
    for (const Case& c : cases) {
        Unserializer u(c.text);
        std::vector<SerialValue> seen;
        // The callback receives each element as soon as it is decoded, so elements read before the
        // bad tag are already in seen.
        EXPECT_THROW(u.unserializeArray([&](SerialValue&& v) { seen.push_back(std::move(v)); }), SerialError);
        EXPECT_EQ(seen, c.delivered) << c.text;
    }
}

TEST(Serializer, DecodedSizeIsCapped) {
    // Each reference copies the string: 50 KB referenced 30000 times is 1.5 GB.
    std::string bomb = "ay50000:" + std::string(50000, 'x');
    for (int k = 0; k < 30000; ++k) bomb += "R0";
    bomb += "h";
    try {
        Unserializer::run(bomb);
        FAIL() << "no error";
    } catch (const SerialError& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
    // The cap counts what is decoded, not the text's length.
    Unserializer small("ay10:0123456789R0R0h");
    // One 10-byte string plus two references copying it gives 30 decoded bytes, the cap exactly.
    small.maxDecodedBytes = 30 + 4 * sizeof(SerialValue);
    EXPECT_NO_THROW(small.unserialize());
    Unserializer over("ay10:0123456789R0R0R0h");
    // A third reference brings the copies to 40 bytes, past the 30 allowed, even though the cap
    // allows one more value.
    over.maxDecodedBytes = 30 + 5 * sizeof(SerialValue);
    EXPECT_THROW(over.unserialize(), SerialError);
}

} // namespace
