/*
 * Turns a key code into a printable name. A fixed table covers the named keys, arithmetic covers
 * the numpad and function-key ranges, and any other code becomes the character with that code,
 * encoded as UTF-8. Negative codes not in the table and codes above 0x10FFFF give an empty string.
 */
#include "engine/utils/Key.hpp"

#include <map>

namespace engine {

std::string Key::nameOfKey(int code) {
    static const std::map<int, std::string> names = {
        {-1, ""},           {8, "BACKSPACE"},        {9, "TAB"},
        {13, "ENTER"},      {16, "SHIFT"},           {17, "CONTROL"},
        {20, "CAPS LOCK"},  {27, "ESCAPE"},          {32, "SPACE"},
        {33, "PAGE UP"},    {34, "PAGE DOWN"},       {35, "END"},
        {36, "HOME"},       {37, "LEFT"},            {38, "UP"},
        {39, "RIGHT"},      {40, "DOWN"},            {45, "INSERT"},
        {46, "DELETE"},     {106, "NUMPAD MULTIPLY"}, {107, "NUMPAD ADD"},
        {108, "NUMPAD ENTER"}, {109, "NUMPAD SUBTRACT"}, {110, "NUMPAD DECIMAL"},
        {111, "NUMPAD DIVIDE"}, {192, "~"},          {219, "{"},
        {221, "}"},
    };
    if (auto it = names.find(code); it != names.end()) return it->second;
    // Example: 99 gives "NUMPAD 3".
    if (code >= 96 && code <= 105) return "NUMPAD " + std::to_string(code - 96);
    // Example: 123 gives "F12".
    if (code >= 112 && code <= 126) return "F" + std::to_string(code - 111);
    // Letters and every other code: the character itself (as UTF-8).
    const auto c = static_cast<unsigned>(code);
    if (code < 0 || c > 0x10FFFF) return "";
    std::string out;
    if (c < 0x80) {
        // One byte for codes below 0x80; for example, 65 gives "A".
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes: for example, 0xE9 gives 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace engine
