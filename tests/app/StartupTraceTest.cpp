#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/StartupTrace.hpp"

namespace {

TEST(StartupTrace, PictureIsAnyPixelWithColourWhateverItsAlpha) {
    struct Case {
        std::uint32_t pixel;  // ARGB, placed last in a 3 x 2 frame with a padded row
        bool picture;
    };
    for (const Case c : {Case{0x00000000u, false}, Case{0xFF000000u, false}, Case{0xFF000001u, true},
                         Case{0x00010000u, true}}) {
        std::vector<std::uint32_t> frame(4 * 2, 0xFF000000u);
        frame[4 + 2] = c.pixel;
        frame[3] = 0xFFFFFFFFu;  // padding beyond the row's width: never looked at
        EXPECT_EQ(game::StartupTrace::hasPicture(frame.data(), 3, 2, 16), c.picture) << std::hex << c.pixel;
    }
}

} // namespace
