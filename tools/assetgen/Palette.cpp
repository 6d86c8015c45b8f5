/*
 * Builds the two eras' palettes as Palette values with the same fields, one cool set and one warm
 * set. of() hands out one cached copy of each.
 */
#include "tools/assetgen/Palette.hpp"

#include "tools/assetgen/Color.hpp"

namespace assetgen {

namespace {

// This is the one-argument form of Color::rgb; the glass colours call it directly with a second
// value.
constexpr std::uint32_t c(std::uint32_t rgb) { return Color::rgb(rgb); }

} // namespace

Palette Palette::present() {
    Palette p;
    // The flag lets a painter given only the palette tell the eras apart.
    p.past = false;
    p.ink = c(0x0E141D);
    p.shadow = c(0x2B3646); p.dark = c(0x46566B); p.mid = c(0x6D8096); p.light = c(0x9DB1C4); p.shine = c(0xD6E4EF);
    p.stoneDark = c(0x3A4452); p.stone = c(0x56636F); p.stoneLight = c(0x75838F); p.joint = c(0x2A323D);
    p.wallDeep = c(0x111B27); p.wall = c(0x1B2A3A); p.wallLight = c(0x26394C); p.wallTrim = c(0x33506A);
    p.accent = c(0x22C7C0); p.accentGlow = c(0x8CFFF6); p.accent2 = c(0xFF4FA8);
    p.warn = c(0xF2C230); p.alarm = c(0xFF3B4A);
    p.glass = Color::rgb(0x6FD3F0, 110); p.glassShine = Color::rgb(0xE8FBFF, 200);
    p.paper = c(0xE6F0F6);
    p.leaf = c(0x2E9E6A); p.leafLight = c(0x6BD68F); p.soil = c(0x3B3A40);
    return p;
}

Palette Palette::pastEra() {
    Palette p;
    p.past = true;
    p.ink = c(0x1E120A);
    p.shadow = c(0x4A2C17); p.dark = c(0x6E4424); p.mid = c(0x96622F); p.light = c(0xC48C4C); p.shine = c(0xE8C487);
    p.stoneDark = c(0x6A2E1E); p.stone = c(0x92432A); p.stoneLight = c(0xB4603E); p.joint = c(0xCBB28A);
    p.wallDeep = c(0x2E1F14); p.wall = c(0x48331F); p.wallLight = c(0x5C4429); p.wallTrim = c(0x7A5A34);
    p.accent = c(0xD9A441); p.accentGlow = c(0xFFE3A0); p.accent2 = c(0x9E2F2A);
    p.warn = c(0xD08A2E); p.alarm = c(0xB8322A);
    p.glass = Color::rgb(0xF0C070, 110); p.glassShine = Color::rgb(0xFFF2D0, 190);
    p.paper = c(0xF1E2BF);
    p.leaf = c(0x5E7A2C); p.leafLight = c(0x9AB04A); p.soil = c(0x4A2E1A);
    return p;
}

const Palette& Palette::of(bool past) {
    // Function-local statics are built once, on the first call, with initialisation that C++ makes
    // thread-safe. The returned references stay valid until the program ends.
    static const Palette now = present();
    static const Palette then = pastEra();
    return past ? then : now;
}

} // namespace assetgen
