// The lock-pick bar, the hack timer and the popup signs: which pictures show.

#include "tests/play/LevelTestFixture.hpp"

#include "engine/graphics/Image.hpp"
#include "game/play/DefaultSign.hpp"
#include "game/play/HackTime.hpp"
#include "game/play/LockPick.hpp"

using namespace leveltest;

namespace {

// The index of the picture a sequence shows; -1 for none.
int shownFrame(const game::PNGSequence& bar) {
    const auto& shown = bar.get_children();
    if (shown.size() != 1) return -1;
    for (std::size_t i = 0; i < bar.Sequence.size(); ++i)
        if (bar.Sequence[i] == shown[0]) return static_cast<int>(i);
    return -1;
}

} // namespace

TEST_F(LevelTest, LockPickBarFrames) {
    game::LockPick lock;
    struct Case {
        double complete;
        int frame; // -1: no bar
    };
    // Draw(complete, 100) leaves out the bar at 5 or less and shows it from 7 on, its frame rising
    // with the fraction done: 50 of 100 gives frame 7, 99 gives 14, and 150 stays at the last
    // frame, 14; the icon shows in every case.
    for (const Case& c : {Case{0, -1}, Case{5, -1}, Case{7, 0}, Case{50, 7}, Case{99, 14}, Case{150, 14}}) {
        SCOPED_TRACE(c.complete);
        lock.Draw(c.complete, 100);
        EXPECT_TRUE(lock.hasGraphic(lock.Icon));
        EXPECT_EQ(lock.hasGraphic(lock.Bar), c.frame >= 0);
        if (c.frame >= 0) {
            EXPECT_EQ(shownFrame(*lock.Bar), c.frame);
        }
    }
    // Clear takes off the icon, the empty icon and the bar alike.
    lock.Clear();
    EXPECT_FALSE(lock.hasGraphic(lock.Icon) || lock.hasGraphic(lock.EmptyIcon) || lock.hasGraphic(lock.Bar));
}

TEST_F(LevelTest, HackTimerCountsDownAndShowsOnlyInThePresent) {
    game::HackTime hack;
    hack.Present = true;
    hack.Start();
    struct Case {
        int steps; // updates after Start
        int frame; // -1: nothing shown
    };
    int done = 0;
    // The timer runs for 700 updates, moving one frame every 70: 69 updates still show frame 0, 70
    // show 1, 630 show 9, and at 700 nothing is shown.
    for (const Case& c : {Case{0, 0}, Case{69, 0}, Case{70, 1}, Case{630, 9}, Case{699, 9}, Case{700, -1}}) {
        for (; done < c.steps; ++done) hack.update();
        SCOPED_TRACE(c.steps);
        // No update has run yet, so Draw is called by hand to put up the first frame.
        if (c.steps == 0) hack.Draw(hack.Complete, hack.Total);
        EXPECT_EQ(hack.get_graphic() != nullptr, c.frame >= 0);
        if (c.frame >= 0) {
            EXPECT_EQ(shownFrame(*hack.Bar), c.frame);
        }
    }
    // In the past it counts on unseen.
    hack.Start();
    hack.Present = false;
    // Start sets the count again, and one update in the past takes it to 699 with no graphic
    // shown.
    hack.update();
    EXPECT_EQ(hack.Complete, 699);
    EXPECT_EQ(hack.get_graphic(), nullptr);
    // Finish sets Complete back to zero.
    hack.Finish();
    EXPECT_EQ(hack.Complete, 0);
}

TEST_F(LevelTest, SignShowsTheGlyphOnTheEmptyPictureOrTheKeyboardPicture) {
    game::DefaultSign sign("assets/UI/POPUP_TELE.png", "assets/UI/Empty/POPUP_TELE.png", platform::Point(116, 24));
    auto glyph = engine::graphics::Image::createRect(20, 10);
    sign.updateButton(glyph);
    sign.Draw();
    // A second Draw must not add the glyph twice or bring back the keyboard picture.
    sign.Draw();
    EXPECT_TRUE(sign.hasGraphic(sign.EmptyIcon));
    EXPECT_TRUE(sign.hasGraphic(glyph));
    EXPECT_FALSE(sign.hasGraphic(sign.Icon));
    // The glyph is centred on the sign's point: 116 - 20/2 = 106 and 24 - 10/2 = 19.
    EXPECT_EQ(glyph->x, 116 - 10);
    EXPECT_EQ(glyph->y, 24 - 5);
    // With no glyph, Draw goes back to the keyboard picture.
    sign.updateButton(nullptr);
    sign.Draw();
    EXPECT_TRUE(sign.hasGraphic(sign.Icon));
    EXPECT_FALSE(sign.hasGraphic(glyph) || sign.hasGraphic(sign.EmptyIcon));
    sign.Clear();
    EXPECT_FALSE(sign.hasGraphic(sign.Icon));
}
