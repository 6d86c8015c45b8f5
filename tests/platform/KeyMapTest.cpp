/*
 * Checks, row by row in one table, that KeyMap turns each SDL keycode into a platform key code and
 * into the character typed with and without shift. Each failure message names the key through
 * SDL_GetKeyName.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/KeyMap.hpp"

using platform::KeyMap;

namespace {

// One expected mapping; a char code of 0 means the key types no character.
struct KeyCase {
    SDL_Keycode sdl;
    // -1 means KeyMap gives the key no code.
    int code;
    int charCode;      // without shift
    int shiftCharCode; // with shift
};

TEST(KeyMap, SdlKeysMapToPlatformCodes) {
    // Left and right shift share 16, and left and right ctrl share 17. Keypad digits get codes 96
    // to 105 but type the same characters as the main row, e.g. SDLK_KP_9 gives 105 and '9'.
    const KeyCase cases[] = {
        {SDLK_a, 65, 'a', 'A'},           {SDLK_z, 90, 'z', 'Z'},
        {SDLK_0, 48, '0', '0'},           {SDLK_9, 57, '9', '9'},
        {SDLK_SPACE, 32, ' ', ' '},       {SDLK_BACKSPACE, 8, 8, 8},
        {SDLK_TAB, 9, 9, 9},              {SDLK_RETURN, 13, 13, 13},
        {SDLK_LSHIFT, 16, 0, 0},          {SDLK_RSHIFT, 16, 0, 0},
        {SDLK_LCTRL, 17, 0, 0},           {SDLK_RCTRL, 17, 0, 0},
        {SDLK_CAPSLOCK, 20, 0, 0},        {SDLK_ESCAPE, 27, 27, 27},
        {SDLK_PAGEUP, 33, 0, 0},          {SDLK_PAGEDOWN, 34, 0, 0},
        {SDLK_END, 35, 0, 0},             {SDLK_HOME, 36, 0, 0},
        {SDLK_LEFT, 37, 0, 0},            {SDLK_UP, 38, 0, 0},
        {SDLK_RIGHT, 39, 0, 0},           {SDLK_DOWN, 40, 0, 0},
        {SDLK_INSERT, 45, 0, 0},          {SDLK_DELETE, 46, 0, 0},
        {SDLK_KP_0, 96, '0', '0'},        {SDLK_KP_9, 105, '9', '9'},
        {SDLK_KP_MULTIPLY, 106, '*', '*'}, {SDLK_KP_PLUS, 107, '+', '+'},
        {SDLK_KP_ENTER, 108, 13, 13},     {SDLK_KP_MINUS, 109, '-', '-'},
        {SDLK_KP_PERIOD, 110, '.', '.'},  {SDLK_KP_DIVIDE, 111, '/', '/'},
        {SDLK_F1, 112, 0, 0},             {SDLK_F12, 123, 0, 0},
        {SDLK_F13, 124, 0, 0},            {SDLK_F15, 126, 0, 0},
        {SDLK_BACKQUOTE, 192, 0, 0},      {SDLK_LEFTBRACKET, 219, 0, 0},
        {SDLK_RIGHTBRACKET, 221, 0, 0},
        // No platform code: dropped, never passed through as SDL's own number.
        {SDLK_LALT, -1, 0, 0},            {SDLK_RGUI, -1, 0, 0},
        {SDLK_SEMICOLON, -1, 0, 0},       {SDLK_F16, -1, 0, 0},
        {SDLK_MENU, -1, 0, 0},            {SDLK_AUDIOPLAY, -1, 0, 0},
    };
    for (const auto& c : cases) {
        // EXPECT rather than ASSERT, so every wrong row is reported, not just the first.
        EXPECT_EQ(KeyMap::keyCode(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
        EXPECT_EQ(KeyMap::charCode(c.sdl, false), c.charCode) << SDL_GetKeyName(c.sdl);
        EXPECT_EQ(KeyMap::charCode(c.sdl, true), c.shiftCharCode) << SDL_GetKeyName(c.sdl);
    }
}

} // namespace
