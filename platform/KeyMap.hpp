#pragma once
// Translation of SDL key symbols into the platform's key codes:
//   8 Backspace, 9 Tab, 13 Enter, 16 Shift, 17 Control, 20 Caps Lock,
//   27 Escape, 32 Space, 33 Page Up, 34 Page Down, 35 End, 36 Home,
//   37..40 Left, Up, Right, Down, 45 Insert, 46 Delete, 48..57 digits,
//   65..90 letters, 96..105 numeric-pad digits, 106..111 numeric-pad
//   Multiply, Add, Enter, Subtract, Decimal, Divide, 112..126 F1..F15,
//   192 the backquote/tilde key, 219 and 221 the bracket keys.
// Every other key has no platform code and is dropped by the event loop.

#include <cstdint>

namespace platform {

class KeyMap {
public:
    // The platform code of an SDL key symbol (SDL_Keycode), or -1 for none.
    static int keyCode(std::int32_t sdlKey);
    // The character the key types: letters (upper case with shift), digits,
    // space and the numeric-pad characters; 8, 9, 13 and 27 for Backspace,
    // Tab, Enter and Escape; 0 for every other key.
    static int charCode(std::int32_t sdlKey, bool shift);
};

} // namespace platform
