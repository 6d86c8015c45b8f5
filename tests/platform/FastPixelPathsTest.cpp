// The fast pixel paths (draws at a whole-pixel offset, normal blending, the glow and
// shadow filters) against the plain reference code they replace: byte for byte, on
// random pictures (a fixed seed, printed on failure) and on text with its glow.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/BitmapData.hpp"
#include "platform/DropShadowFilter.hpp"
#include "platform/GlowFilter.hpp"
#include "platform/TextField.hpp"

using platform::BitmapData;
using platform::BlendMode;
using platform::Matrix;

namespace {

// A fixed seed makes every random picture repeatable, and each trace prints it so a failure can be
// reproduced.
constexpr unsigned Seed = 20261215;

// Sets the reference switch for its lifetime.
struct Reference {
    // The switch is static and process-wide. The destructor turns it off again when the scope
    // closes, so the next fast run is not affected.
    Reference() { BitmapData::referenceCode = true; }
    ~Reference() { BitmapData::referenceCode = false; }
};

// Reads width times height words straight from data(), so it treats the pixels as one packed block
// of rows.
std::vector<std::uint32_t> pixels(const BitmapData& b) { return {b.data(), b.data() + b.width() * b.height()}; }

// A picture like a text layer: mostly clear, with blobs of ink (opaque cores,
// partly transparent rims) and some stray pixels of every alpha.
BitmapData inkLayer(std::mt19937& rng, int w, int h) {
    // The picture starts fully transparent with every pixel 0.
    BitmapData b(w, h, true, 0);
    std::uniform_int_distribution<int> coin(0, 99);
    for (int blob = 0; blob < 12; ++blob) {
        // Each centre is anywhere in the picture and each radius is 1 to 6, so blobs may reach
        // past the edges.
        const int cx = static_cast<int>(rng() % w), cy = static_cast<int>(rng() % h), r = 1 + static_cast<int>(rng() % 6);
        const std::uint32_t rgb = rng() & 0xFFFFFF;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                // For r = 4, a squared distance below 8 gives an opaque core, 8 to 16 gives a rim
                // of random alpha, and anything farther stays clear.
                const std::uint32_t a = d < r * r / 2 ? 255 : d <= r * r ? static_cast<std::uint32_t>(rng() % 256) : 0;
                // A zero alpha writes nothing, so the clear background is left as it was.
                if (a) b.setPixel32(x, y, a << 24 | rgb);
            }
    }
    // An 83 x 41 picture gets 170 tries, and about half of them set a pixel to a random 32-bit
    // value, so every alpha turns up.
    for (int i = 0; i < w * h / 20; ++i)
        if (coin(rng) < 50) b.setPixel32(static_cast<int>(rng() % w), static_cast<int>(rng() % h), rng());
    return b;
}

struct FilterCase {
    const char* name;
    std::shared_ptr<const platform::BitmapFilter> filter;
};

std::vector<FilterCase> filters() {
    using platform::DropShadowFilter;
    using platform::GlowFilter;
    return {
        {"typing glow", std::make_shared<GlowFilter>(0x000000, 1, 5, 5, 2, 2)},
        {"white glow", std::make_shared<GlowFilter>(0xFFFFFF, 1, 5, 5, 2, 2)},
        {"half glow, one pass", std::make_shared<GlowFilter>(0xFF0000, 0.5, 6, 6, 1, 1)},
        {"wide, flat, three passes", std::make_shared<GlowFilter>(0x00FF00, 1, 9, 2, 3, 3)},
        {"no blur across", std::make_shared<GlowFilter>(0x0000FF, 1, 0, 4, 2, 1)},
        {"inner glow", std::make_shared<GlowFilter>(0x123456, 1, 4, 4, 2, 2, true)},
        {"knockout glow", std::make_shared<GlowFilter>(0x654321, 1, 4, 4, 2, 1, false, true)},
        {"shadow", std::make_shared<DropShadowFilter>(4, 45, 0, 0.8, 4, 4, 1, 1)},
        {"shadow up-left, two passes", std::make_shared<DropShadowFilter>(6, 225, 0x222222, 1, 6, 3, 2, 2)},
    };
}

TEST(FastPixelPaths, FiltersMatchTheReference) {
    std::mt19937 rng(Seed);
    // All cases draw from one rng, so each case's picture depends on every case before it: adding
    // or reordering filters changes the later pictures.
    for (const auto& c : filters()) {
        for (const auto& [w, h] : {std::pair{83, 41}, std::pair{7, 5}, std::pair{1, 30}}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(Seed) + ", " + std::to_string(w) + " by " +
                         std::to_string(h));
            const BitmapData start = inkLayer(rng, w, h);
            // Both copies start from the same picture, so any difference comes from the filter
            // code alone.
            BitmapData fast = start, reference = start;
            c.filter->apply(fast);
            {
                // Only the reference apply runs with the switch on; the scope closes before the
                // comparison.
                Reference on;
                c.filter->apply(reference);
            }
            // ASSERT stops at the first mismatch instead of reporting every later case.
            ASSERT_EQ(pixels(fast), pixels(reference));
        }
    }
}

TEST(FastPixelPaths, TextWithItsGlowMatchesTheReference) {
    platform::TextField field;
    field.setDefaultTextFormat(platform::TextFormat("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 19, 0xFFFFFF));
    field.setFilters({std::make_shared<platform::GlowFilter>(0x000000, 1, 5, 5, 2, 2)});
    field.setText("Thank you for playing.  This game\nstarted off as a 3 day project");
    // The box is sized from the measured text plus 4 pixels.
    field.setWidth(field.textWidth() + 4);
    field.setHeight(field.textHeight() + 4);
    int padding = 0;
    // Both fast renders are made before the switch is turned on below.
    const auto fast = field.renderToBitmap(padding);
    BitmapData into(static_cast<int>(field.width()), static_cast<int>(field.height()), true, 0);
    field.drawInto(into);
    // The switch stays on to the end of the test, so both reference renders below use it.
    Reference on;
    const auto reference = field.renderToBitmap(padding);
    BitmapData intoReference(into.width(), into.height(), true, 0);
    field.drawInto(intoReference);
    EXPECT_EQ(pixels(*fast), pixels(*reference));
    EXPECT_EQ(pixels(into), pixels(intoReference));
}

TEST(FastPixelPaths, DrawsAtWholePixelOffsetsMatchTheReference) {
    std::mt19937 rng(Seed + 1);
    struct Case {
        const char* name;
        Matrix matrix;
        BlendMode mode;
        bool clip;
    };
    // Whole-pixel translations select the fast path. The 2.5 offset sends both runs down the
    // general path, and the clip rectangle has fractional edges at 4.5 and 14.5.
    const std::vector<Case> cases{
        {"inside", Matrix(1, 0, 0, 1, 3, 2), BlendMode::NORMAL, false},
        {"over the top-left edge", Matrix(1, 0, 0, 1, -5, -7), BlendMode::NORMAL, false},
        {"over the bottom-right edge", Matrix(1, 0, 0, 1, 30, 25), BlendMode::LAYER, false},
        {"clipped", Matrix(1, 0, 0, 1, 2, 1), BlendMode::NORMAL, true},
        {"adding", Matrix(1, 0, 0, 1, 1, 1), BlendMode::ADD, false},
        {"erasing", Matrix(1, 0, 0, 1, 0, 0), BlendMode::ERASE, false},
        {"half a pixel (the general path both ways)", Matrix(1, 0, 0, 1, 2.5, 0), BlendMode::NORMAL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(Seed + 1));
        // The source is 31 x 23 and the target 40 x 30, so an offset of (30, 25) runs past the
        // bottom-right and (-5, -7) past the top-left.
        const BitmapData source = inkLayer(rng, 31, 23);
        const BitmapData start = inkLayer(rng, 40, 30);
        const platform::Rectangle clip(4.5, 3, 20, 14.5);
        BitmapData fast = start, reference = start;
        fast.draw(source, &c.matrix, nullptr, c.mode, c.clip ? &clip : nullptr);
        {
            Reference on;
            reference.draw(source, &c.matrix, nullptr, c.mode, c.clip ? &clip : nullptr);
        }
        EXPECT_EQ(pixels(fast), pixels(reference));
    }
}

// Normal blending's shortcuts (clear source, opaque source, clear destination) give
// what the full mixing gives.
TEST(FastPixelPaths, NormalBlendingShortcutsMatchTheMixing) {
    std::mt19937 rng(Seed + 2);
    // The alphas are the extremes and the values on either side of half.
    const std::uint32_t alphas[] = {0, 1, 127, 128, 254, 255};
    // The switch lives only for this one call and is off again when the lambda returns, so the
    // fast blend beside it is unaffected.
    const auto mixed = [](std::uint32_t dst, std::uint32_t src, BlendMode mode) {
        Reference on;
        return BitmapData::blend(dst, src, mode);
    };
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t dst = rng(), src = rng();
        // i % 6 and (i / 6) % 6 go through all 36 pairs of destination and source alpha; for
        // example, i = 13 gives a destination alpha of 1 under a source alpha of 127.
        dst = (dst & 0xFFFFFF) | alphas[i % 6] << 24;
        src = (src & 0xFFFFFF) | alphas[(i / 6) % 6] << 24;
        for (BlendMode mode : {BlendMode::NORMAL, BlendMode::LAYER})
            ASSERT_EQ(BitmapData::blend(dst, src, mode), mixed(dst, src, mode))
                << std::hex << dst << " under " << src << " (seed " << std::dec << Seed + 2 << ")";
    }
}

} // namespace
