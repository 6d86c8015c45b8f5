#pragma once
// The two eras' colours. Every picture that exists in both eras is drawn by
// one painter with one of these palettes, so the present (steel, glass, cool
// blues and teals, small neon accents) and the past (wood, brick, plaster,
// warm sepia and ochre) share their shapes and differ in material.

#include <cstdint>

namespace assetgen {

struct Palette {
    bool past = false;
    // Outlines and the deepest shadow.
    std::uint32_t ink;
    // Main structural material, dark to bright (steel / wood).
    std::uint32_t shadow, dark, mid, light, shine;
    // Secondary material (concrete / brick), dark to bright, and its joints.
    std::uint32_t stoneDark, stone, stoneLight, joint;
    // Background walls, deep to light (panels / plaster), and their trim.
    std::uint32_t wallDeep, wall, wallLight, wallTrim;
    // Accent light (neon teal / brass) and its glow, a second accent (magenta / red lacquer).
    std::uint32_t accent, accentGlow, accent2;
    // Warning colours (hazard yellow / ochre) and alarm red.
    std::uint32_t warn, alarm;
    // Glass tint and its shine.
    std::uint32_t glass, glassShine;
    // Paper, screens and labels (cool white / cream).
    std::uint32_t paper;
    // Leaves (potted plants) and soil.
    std::uint32_t leaf, leafLight, soil;

    static Palette present();
    static Palette pastEra();
    static const Palette& of(bool past);
};

} // namespace assetgen
