// The notice at the foot of the screen: how long each kind stays, where it sits, and
// that it never takes input.

#include "MenuFixture.hpp"

#include "game/menus/Notice.hpp"

using game::Notice;

namespace {

class Notices : public menutest::MenuTest {
protected:
    // Builds a fresh notice, shows it and adds it to the scene, then settles so the addition has
    // taken effect before the test checks membership or position.
    std::shared_ptr<Notice> shown(const std::string& message, int showSteps) {
        auto notice = std::make_shared<Notice>();
        notice->Show(message, showSteps);
        scene->add(notice);
        settle();
        return notice;
    }
    // Each step runs the scene's update and then applies its queued changes, so a notice that
    // removes itself while updating is already out of the scene at the next check.
    void steps(int n) {
        for (int k = 0; k < n; ++k) {
            scene->update();
            scene->updateLists();
        }
    }
    // The box's edges on screen, in pixels.
    static double left(const Notice& n) { return n.get_x(); }
    // The right edge comes from the box's width, while the bottom uses the notice's own BoxHeight
    // rather than a height read from the box.
    static double right(const Notice& n) { return n.get_x() + n.Box->get_width(); }
    static double bottom(const Notice& n) { return n.get_y() + n.BoxHeight(); }
};

struct KindCase {
    const char* name;
    const char* message;
    int showSteps;
};

// Runs the same test once for each KindCase row, and each row's name becomes the test's suffix.
class NoticeKinds : public Notices, public ::testing::WithParamInterface<KindCase> {};

// Checks the whole life of a notice: full opacity for exactly its show steps, a partial fade, then
// removal once the fade ends.
TEST_P(NoticeKinds, StaysWholeForItsStepsThenFadesAndLeavesItsScene) {
    auto notice = shown(GetParam().message, GetParam().showSteps);
    EXPECT_EQ(notice->Message(), GetParam().message);
    EXPECT_EQ(notice->get_layer(), 1);  // over the title's buttons, the pause screen and the level
    EXPECT_FALSE(notice->hasEventListener(platform::MouseEvent::MOUSE_DOWN) ||
                 notice->hasEventListener(platform::MouseEvent::MOUSE_UP));
    // After exactly showSteps steps the notice is still whole, which means the fade starts only on
    // the following step.
    steps(GetParam().showSteps);
    EXPECT_TRUE(inScene(*notice));
    EXPECT_DOUBLE_EQ(notice->Line->get_alpha(), 1);
    EXPECT_DOUBLE_EQ(notice->Box->get_alpha(), 0.92);
    // Halfway through the fade the text is neither opaque nor gone.
    steps(Notice::FadeSteps / 2);
    EXPECT_GT(notice->Line->get_alpha(), 0);
    EXPECT_LT(notice->Line->get_alpha(), 1);
    // The second half is the remainder rather than a second halving, so an odd count still adds
    // up: with 7 fade steps this runs 3 then 4.
    steps(Notice::FadeSteps - Notice::FadeSteps / 2);
    EXPECT_EQ(notice->StepsLeft(), 0);
    EXPECT_FALSE(inScene(*notice));
}

// Saved progress: four seconds; a level that cannot be made: ten seconds.
INSTANTIATE_TEST_SUITE_P(
    Table, NoticeKinds,
    ::testing::Values(KindCase{"SavedProgress", "Progress could not be saved.", Notice::SavedProgressSteps},
                      KindCase{"LevelError", "Level 3 could not be loaded: assets/Level3.tmx: Missing element <map>.",
                               Notice::LevelErrorSteps}),
    [](const ::testing::TestParamInfo<KindCase>& kind) { return std::string(kind.param.name); });

// The fixture's stage is 800 by 600, so the centre and foot used here follow from that size.
TEST_F(Notices, SitsCentredAtTheFootOfTheScreenAndIgnoresTheCamera) {
    auto notice = shown("Progress could not be saved.", Notice::SavedProgressSteps);
    EXPECT_DOUBLE_EQ(bottom(*notice), 600 - Notice::BottomGap);
    // Centred means the gap on the left matches the gap on the right, to within one pixel: left is
    // about 800 minus right.
    EXPECT_NEAR(left(*notice), 800 - right(*notice), 1);
    // Zero scroll factors keep the box and the text fixed on screen however the camera moves.
    EXPECT_EQ(notice->Box->scrollX, 0);
    EXPECT_EQ(notice->Box->scrollY, 0);
    EXPECT_EQ(notice->Line->scrollX, 0);
    EXPECT_EQ(notice->Line->scrollY, 0);
    // The text lies inside the box.
    EXPECT_GE(notice->Line->x, 0);
    // The text position is compared with 0 and with the box size, so it is measured from the
    // notice's own origin.
    EXPECT_LE(notice->Line->x + notice->Line->textWidth, notice->Box->get_width());
    EXPECT_GE(notice->Line->y, 0);
    EXPECT_LE(notice->Line->y + notice->Line->textHeight, notice->BoxHeight());
}

TEST_F(Notices, ShownAgainFitsTheNewMessageAndStartsAfresh) {
    auto notice = shown("Saved progress was damaged: some of it could not be restored.", Notice::SavedProgressSteps);
    const double wide = notice->Box->get_width();
    // Running the full show and fade ends the first showing before the notice is shown again.
    steps(Notice::SavedProgressSteps + Notice::FadeSteps);
    notice->Show("Progress could not be saved.", Notice::SavedProgressSteps);
    // Showing again resets the countdown to the show steps plus the whole fade.
    EXPECT_EQ(notice->StepsLeft(), Notice::SavedProgressSteps + Notice::FadeSteps);
    EXPECT_EQ(notice->Line->get_text(), "Progress could not be saved.");
    EXPECT_DOUBLE_EQ(notice->Line->get_alpha(), 1);
    // The shorter second message must shrink the box, so the width is refitted on every Show.
    EXPECT_LT(notice->Box->get_width(), wide);
    EXPECT_NEAR(left(*notice), 800 - right(*notice), 1);
}

TEST_F(Notices, AMessageTooWideForOneLineWrapsInsideTheScreen) {
    // The 120-character folder makes the message wider than the 800-pixel screen, which forces it
    // to wrap.
    const std::string path = "assets/" + std::string(120, 'x') + "/Level12.tmx";
    auto one = shown("Level 12 could not be loaded.", Notice::LevelErrorSteps);
    auto wrapped = shown("Level 12 could not be loaded: " + path + ": layer \"Platforms\": tile data is cut short.",
                         Notice::LevelErrorSteps);
    EXPECT_GE(left(*wrapped), 0);
    EXPECT_LE(right(*wrapped), 800);
    // Wrapping makes the box taller than a one-line notice while keeping it inside the screen's
    // width and at the same foot.
    EXPECT_GT(wrapped->BoxHeight(), one->BoxHeight());
    EXPECT_LE(wrapped->Line->y + wrapped->Line->textHeight, wrapped->BoxHeight());
    EXPECT_DOUBLE_EQ(bottom(*wrapped), 600 - Notice::BottomGap);
}

} // namespace
