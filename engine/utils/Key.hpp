#pragma once
// Key codes of the platform and their printable names.

#include <string>

namespace engine {

class Key {
public:
    Key() = delete;

    static constexpr int ANY = -1;
    static constexpr int BACKSPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int SHIFT = 16;
    static constexpr int CONTROL = 17;
    static constexpr int CAPS_LOCK = 20;
    static constexpr int ESCAPE = 27;
    static constexpr int SPACE = 32;
    static constexpr int PAGE_UP = 33;
    static constexpr int PAGE_DOWN = 34;
    static constexpr int END = 35;
    static constexpr int HOME = 36;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int INSERT = 45;
    static constexpr int DELETE = 46;
    static constexpr int DIGIT_0 = 48;
    static constexpr int A = 65;
    static constexpr int Z = 90;
    static constexpr int NUMPAD_0 = 96;
    static constexpr int F1 = 112;
    static constexpr int TILDE = 192;
    static constexpr int LEFT_SQUARE_BRACKET = 219;
    static constexpr int RIGHT_SQUARE_BRACKET = 221;

    // "LEFT", "A", "NUMPAD 3", "F12"...; -1 gives "", an unnamed code the
    // character with that code.
    static std::string nameOfKey(int code);
};

} // namespace engine
