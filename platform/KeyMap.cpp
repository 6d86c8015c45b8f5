/*
 * Turns SDL key symbols into this platform's key codes and typed characters. Both functions first
 * map runs of consecutive SDL symbols by their offset from the start of the run, then use a switch
 * for single keys. Any other key falls to the default (-1 from keyCode, 0 from charCode). Neither
 * function keeps any state.
 */
#include "platform/KeyMap.hpp"

#include <SDL.h>

namespace platform {

// Example: SDLK_c is SDLK_a + 2, so it gives 65 + 2 = 67.
int KeyMap::keyCode(std::int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return 65 + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return 48 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    // F12 gives 112 + 11 = 123, so F13..F15 continue the codes at 124..126.
    if (key >= SDLK_F13 && key <= SDLK_F15) return 124 + (key - SDLK_F13);
    // Only KP_1..KP_9 are taken as a run, so KP_0 is matched in the switch below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: return 13;
    // Left and right modifier keys share one code, so callers cannot tell them apart.
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_ENTER: return 108;
    case SDLK_KP_MINUS: return 109;
    // Pad period and pad comma both give 110.
    case SDLK_KP_PERIOD: case SDLK_KP_COMMA: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_RIGHTBRACKET: return 221;
    default: return -1;
    }
}

// Shift changes only letters: SDLK_b with shift gives 'A' + 1 = 'B', while shifted digits stay
// digits.
int KeyMap::charCode(std::int32_t key, bool shift) {
    if (key >= SDLK_a && key <= SDLK_z) return (shift ? 'A' : 'a') + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_SPACE: return ' ';
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    // The pad's Enter types the same 13 as Return.
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_KP_0: return '0';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_PLUS: return '+';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PERIOD: return '.';
    case SDLK_KP_COMMA: return ',';
    case SDLK_KP_DIVIDE: return '/';
    default: return 0;
    }
}

} // namespace platform
