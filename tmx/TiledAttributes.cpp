/*
 * Converts attribute text into checked strings, integers and floats. Every get* reader starts from
 * get, which takes the attribute, then the default, and otherwise throws for a required attribute
 * or yields nullopt. The typed readers convert that text and add their own range or membership
 * check. Integers go through readNumber, which reads an optional sign and digits and clamps the
 * magnitude; fromHex and fromDecimal then fold it into 32 bits. Text after the digits is ignored,
 * so "12px" reads as 12.
 */
#include "tmx/TiledAttributes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "tmx/TiledError.hpp"

namespace tmx {

namespace {

// Blank, tab, line feed, vertical tab, form feed and carriage return.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view skipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    return text.substr(i);
}

// Reads "[space][sign]digits" in the given base; the magnitude saturates at
// `limit` (the caller picks the saturation it needs).
struct Reading {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

Reading readNumber(std::string_view text, int base, std::uint64_t limit) {
    Reading r;
    text = skipSpace(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        r.negative = text[i] == '-';
        ++i;
    }
    for (; i < text.size(); ++i) {
        int d = base == 16 ? hexValue(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
        if (d < 0) break;
        // Digits stop accumulating once the magnitude passes limit, which keeps the product within
        // 64 bits; the clamp below then brings it back to limit.
        if (r.magnitude <= limit) r.magnitude = r.magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    if (r.magnitude > limit) r.magnitude = limit;
    return r;
}

// Only a leading "0x" counts, so " 0x10" and "-0x10" take the decimal path and read 0.
bool isHex(std::string_view text) { return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'); }

// The 32-bit pattern is kept: "0xFFFFFFFF" gives -1, and "0x1FFFFFFFF" saturates to the same
// value.
std::int32_t fromHex(std::string_view text) {
    Reading r = readNumber(text.substr(2), 16, 0xFFFFFFFFu);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(r.magnitude));
}

// Decimal reading whose positive values saturate at `positiveLimit`; values
// above INT32_MAX keep their 32-bit pattern.
std::int32_t fromDecimal(std::string_view text, std::uint64_t positiveLimit) {
    constexpr std::uint64_t negativeLimit = 2147483648u;
    // The reading limit covers both signs. With positiveLimit 2147483647 it is 2147483648, so
    // "-3000000000" clamps to INT32_MIN and "3000000000" clamps to 2147483647. Under parseGid's
    // limit, "3000000000" keeps its pattern as -1294967296.
    Reading r = readNumber(text, 10, std::max(positiveLimit, negativeLimit));
    if (r.negative) {
        std::uint64_t m = std::min(r.magnitude, negativeLimit);
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(m));
    }
    std::uint64_t m = std::min(r.magnitude, positiveLimit);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

std::string attributeMessage(const std::string& name, const pugi::xml_node& xml, const char* tail) {
    return "Attribute '" + name + "' in <" + xml.name() + ">" + tail;
}

} // namespace

std::int32_t TiledAttributes::parseInt(std::string_view text) {
    return isHex(text) ? fromHex(text) : fromDecimal(text, 2147483647u);
}

std::int32_t TiledAttributes::parseGid(std::string_view text) {
    return isHex(text) ? fromHex(text) : fromDecimal(text, 0xFFFFFFFFu);
}

double TiledAttributes::parseFloat(std::string_view text) {
    text = skipSpace(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) { ++i; ++digits; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) { ++i; ++digits; }
    }
    // The prefix is checked by hand before strtod so that only plain decimal forms pass. "inf",
    // "nan" and "." give NaN, "0x1p3" gives 0, and ".5" gives 0.5.
    if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
    std::size_t end = i;
    // An exponent counts only with at least one digit: "1.5e" and "2e+" stop before the "e",
    // giving 1.5 and 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            end = j;
        }
    }
    std::string number(text.substr(0, end));
    return std::strtod(number.c_str(), nullptr);
}

OptString TiledAttributes::get(const pugi::xml_node& xml, const std::string& name,
                               const OptString& defaultValue, bool required) {
    pugi::xml_attribute attribute = xml.attribute(name.c_str());
    // A present attribute wins even when empty. The default is used only when the attribute is
    // absent, and required matters only when there is no default either.
    if (attribute) return std::string(attribute.value());
    if (defaultValue) return defaultValue;
    if (required) throw TiledError("Missing attribute '" + name + "' in <" + xml.name() + ">.");
    return std::nullopt;
}

OptString TiledAttributes::getNonEmpty(const pugi::xml_node& xml, const std::string& name,
                                       const OptString& defaultValue, bool required) {
    OptString value = get(xml, name, defaultValue, required);
    if (value && value->empty()) throw TiledError(attributeMessage(name, xml, " can't be empty."));
    return value;
}

std::int32_t TiledAttributes::getInt(const pugi::xml_node& xml, const std::string& name,
                                     const OptString& defaultValue, bool required) {
    OptString value = get(xml, name, defaultValue, required);
    // An absent optional attribute with no default reads as 0.
    return value ? parseInt(*value) : 0;
}

double TiledAttributes::getFloat(const pugi::xml_node& xml, const std::string& name,
                                 const OptString& defaultValue, bool required) {
    OptString value = get(xml, name, defaultValue, required);
    return value ? parseFloat(*value) : std::numeric_limits<double>::quiet_NaN();
}

std::int32_t TiledAttributes::getNonNegativeInt(const pugi::xml_node& xml, const std::string& name,
                                                const OptString& defaultValue, bool required) {
    std::int32_t n = getInt(xml, name, defaultValue, required);
    if (n < 0) throw TiledError(attributeMessage(name, xml, " must be a non-negative Int."));
    return n;
}

std::int32_t TiledAttributes::getPositiveInt(const pugi::xml_node& xml, const std::string& name,
                                             const OptString& defaultValue, bool required) {
    std::int32_t n = getInt(xml, name, defaultValue, required);
    // An absent optional attribute with no default reads as 0 in getInt, so it fails this check.
    if (n < 1) throw TiledError(attributeMessage(name, xml, " must be a positive Int."));
    return n;
}

OptString TiledAttributes::getEnum(const pugi::xml_node& xml, const std::string& name,
                                   const std::vector<std::string>& values,
                                   const OptString& defaultValue, bool required) {
    OptString value = get(xml, name, defaultValue, required);
    if (!value) return std::nullopt;
    // Values match exactly and case-sensitively. A default is checked against the list like a
    // written value.
    for (const std::string& v : values)
        if (v == *value) return value;
    throw TiledError(attributeMessage(name, xml, " has not a valid value."));
}

} // namespace tmx
