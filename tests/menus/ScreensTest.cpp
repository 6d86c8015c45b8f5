// The title menu, the focus-lost overlay, the victory screen, the sponsor intro and the
// web links they open.

#include "MenuFixture.hpp"

#include "game/menus/LostFocus.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/MouseForwarding.hpp"
#include "game/menus/QuillfernLogo.hpp"
#include "game/menus/Victory.hpp"
#include "game/menus/WebLink.hpp"

#include <stdexcept>

using namespace game;
using menutest::EventLog;
using Owner = MouseForwarding::Owner;

namespace {

// Drives the menus through MouseForwarding with Owner::Menu rather than calling button handlers
// directly, so hit tests and hover state take part in each test.
class Screens : public menutest::MenuTest {
protected:
    // Moves the pointer and forwards a move before the down, so the entity under (x, y) gets its
    // hover before the press. No release is sent, so a test can inspect the pressed state.
    void press(double x, double y) {
        pointer(x, y);
        MouseForwarding::mouseMove(*scene, Owner::Menu);
        platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN);
        MouseForwarding::mouseDown(*scene, down, Owner::Menu);
    }
    // Forwards only an up at the pointer's current position, so a release can land away from the
    // last press, which the Victory cases rely on.
    void release() {
        platform::MouseEvent up(platform::MouseEvent::MOUSE_UP);
        MouseForwarding::mouseUp(*scene, up, Owner::Menu);
    }
};

TEST_F(Screens, TitleMenuShowsSixEntitiesAndPlayStarts) {
    auto sounds = recordSounds();
    auto menu = std::make_shared<MainMenu>();
    EventLog log;
    log.watch(*menu, {MainMenu::START, MainMenu::VOLUME_TOGGLE, MainMenu::SOUND_TOGGLE});
    // The main game class hides the menu during the "Start" dispatch.
    menu->addEventListener(MainMenu::START, [&](platform::Event&) { menu->UnLoad(*scene); });
    menu->Load(*scene);
    settle();
    EXPECT_TRUE(menu->OnScreen);
    // Loading puts six entities in the scene. The four entities checked below exist on the menu
    // but are never added.
    EXPECT_EQ(scene->get_count(), 6);
    EXPECT_EQ(menu->get_layer(), Constants::BackgroundLayer1);
    for (auto* hidden : {static_cast<CustomEntity*>(menu->Torvenfest.get()), static_cast<CustomEntity*>(menu->LogoText.get()),
                         static_cast<CustomEntity*>(menu->MoreGames.get()), static_cast<CustomEntity*>(menu->Like.get())})
        EXPECT_FALSE(inScene(*hidden));

    // (400, 345) lies on Start. The press alone switches its button to the Down animation without
    // firing START.
    press(400, 345);
    EXPECT_EQ(menu->Start->ButtonMap->get_currentAnim(), "Down");
    release();
    // START fires on the release. Its listener has already unloaded the menu by the time OnScreen
    // is checked.
    EXPECT_EQ(log[MainMenu::START], 1);
    EXPECT_FALSE(menu->OnScreen);
    EXPECT_EQ(menu->Start->ButtonMap->get_currentAnim(), "Normal");
    // The move, press and release together produce exactly one Hover and one Click request.
    EXPECT_EQ(sounds->requests, (std::vector<std::string>{"Hover", "Click"}));
    settle();
    // The count is read after settle, once the unloading listener's removals have been applied.
    EXPECT_EQ(scene->get_count(), 0);
}

TEST_F(Screens, IconsAskForTheSwitchesAndShowWhatTheyAreTold) {
    auto menu = std::make_shared<MainMenu>();
    bool music = true;
    menu->addEventListener(MainMenu::VOLUME_TOGGLE, [&](platform::Event&) {
        music = !music;
        menu->UpdateVolume(music);
    });
    EventLog log;
    log.watch(*menu, {MainMenu::SOUND_TOGGLE, MainMenu::START});
    menu->Load(*scene);
    settle();
    // Each press at (710, 10) fires VOLUME_TOGGLE, whose listener flips music and calls
    // UpdateVolume. Music off shows frame 3, and music back on shows frame 2.
    press(710, 10);
    EXPECT_EQ(menu->VolBut->VolumeMap->get_frame(), 3);
    press(710, 10);
    EXPECT_EQ(menu->VolBut->VolumeMap->get_frame(), 2);
    // Nothing but the log listens to SOUND_TOGGLE, so the sound icon changes only through the
    // explicit UpdateSound(false), which shows frame 1.
    press(740, 10);
    EXPECT_EQ(log[MainMenu::SOUND_TOGGLE], 1);
    menu->UpdateSound(false);
    EXPECT_EQ(menu->SoundBut->VolumeMap->get_frame(), 1);
    // The logo area takes the press (the sound is requested) and does nothing else.
    auto sounds = recordSounds();
    press(300, 20);
    release();
    // Recording restarts just before the logo press, so only that press's Click is counted. No
    // START is fired and no page is opened.
    EXPECT_EQ(sounds->requests, (std::vector<std::string>{"Click"}));
    EXPECT_EQ(log[MainMenu::START], 0);
    EXPECT_TRUE(opened.empty());
}

// Calls the buttons' handlers directly with an arbitrary event, so no hit testing is involved.
// Each link opens its page on the down, and the order of opened shows which button maps to which
// address.
TEST_F(Screens, LinkButtonsOpenTheirFixedPagesOnThePress) {
    MainMenu menu;
    EXPECT_NE(MainMenu::creditText().find(std::string(WebLink::JamEventDomain)), std::string::npos);
    platform::MouseEvent any("any");
    menu.MoreGames->onDown(any);
    EXPECT_EQ(menu.MoreGames->ButtonMap->get_currentAnim(), "Down");
    // onUp opens nothing more and returns MoreGames's animation to Normal.
    menu.MoreGames->onUp(any);
    menu.Like->onDown(any);
    menu.onSpeedRunClick(any);
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(WebLink::PortalAccountAddress),
                                                std::string(WebLink::SponsorSocialAddress),
                                                std::string(WebLink::JamEventAddress)}));
    EXPECT_EQ(menu.MoreGames->ButtonMap->get_currentAnim(), "Normal");
    EXPECT_DOUBLE_EQ(menu.Like->get_y(), 545);
    EXPECT_EQ(menu.Like->width, 50);
}

// The table expects isSafeAddress to accept https addresses with a host and plain URL characters.
// It must refuse other schemes, an empty host, spaces, quotes and semicolons, dollar signs and
// backticks, newlines and non-ASCII bytes.
TEST_F(Screens, OnlyPlainHttpsAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://quillfern.example.com/games", true},
        {"https://a.example/path?x=1&y=2#top", true},
        {"http://plain.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://a b.example/", false},
        {"https://a.example/\"; rm -rf ~", false},
        {"https://a.example/$(reboot)`x`", false},
        {"https://a.example/\nnext", false},
        {"https://caf\xc3\xa9.example/", false},
        {"", false},
    };
    for (const auto& [address, safe] : cases) EXPECT_EQ(WebLink::isSafeAddress(address), safe) << address;
    // Every fixed page address must pass the same check, so a change to a WebLink constant that
    // fails it shows here.
    for (auto page : {WebLink::Page::JamEvent, WebLink::Page::PortalAccount, WebLink::Page::SponsorSocial,
                      WebLink::Page::SponsorGames})
        EXPECT_TRUE(WebLink::isSafeAddress(WebLink::address(page)));

    // A failing or throwing opener is reported by the result and the game goes on.
    WebLink::setOpener([](const std::string&) -> bool { throw std::runtime_error("no browser"); });
    // open catches the opener's exception and returns false rather than letting it escape.
    EXPECT_FALSE(WebLink::open(WebLink::Page::JamEvent));
    WebLink::setOpener([](const std::string&) { return false; });
    EXPECT_FALSE(WebLink::open(WebLink::Page::JamEvent));
}

// The overlay's visible graphic is PlayButton at (375, 275), frame 0, on layer 1 over an 800 by
// 600 area. The overlay registers no mouse listeners of its own.
TEST_F(Screens, FocusOverlayShowsOnlyThePlaySymbol) {
    LostFocus overlay;
    EXPECT_EQ(overlay.get_layer(), 1);
    EXPECT_EQ(overlay.width, 800);
    EXPECT_EQ(overlay.height, 600);
    EXPECT_EQ(overlay.get_graphic(), overlay.PlayButton);
    EXPECT_DOUBLE_EQ(overlay.PlayButton->x, 375);
    EXPECT_DOUBLE_EQ(overlay.PlayButton->y, 275);
    EXPECT_EQ(overlay.PlayButton->get_frame(), 0);
    ASSERT_TRUE(overlay.Background); // built, not drawn
    EXPECT_EQ(overlay.Background->get_width(), 800);
    EXPECT_FALSE(overlay.hasEventListener("mouseDown") || overlay.hasEventListener("mouseUp"));
}

TEST_F(Screens, PlayAgainReactsToAReleaseInItsBoxOnly) {
    auto victory = std::make_shared<Victory>();
    EventLog log;
    log.watch(*victory, {Victory::TRY_AGAIN});
    victory->Load(*scene);
    settle();
    EXPECT_EQ(scene->get_count(), 2);
    EXPECT_EQ(victory->width, 0);
    // The cases fix the box as x from 320 up to but not including 420, and y from 420 up to but
    // not including 470. (419, 469) counts, (420, 450) and (350, 470) fall on the excluded edges,
    // and (319, 440) is one pixel left of the box.
    const std::pair<std::pair<double, double>, int> cases[] = {
        {{320, 420}, 1}, {{419, 469}, 1}, {{420, 450}, 0}, {{350, 470}, 0}, {{319, 440}, 0}};
    for (const auto& [at, expected] : cases) {
        // Counts are cleared for each case so the expected value covers that one release. The
        // pointer is placed with no move or press before it.
        log.counts.clear();
        pointer(at.first, at.second);
        release();
        EXPECT_EQ(log[Victory::TRY_AGAIN], expected) << at.first << "," << at.second;
    }
    // The press moves the pointer into the box and forwards a down, and without the up no
    // TRY_AGAIN follows.
    press(350, 440); // a press alone does nothing
    EXPECT_EQ(log[Victory::TRY_AGAIN], 0);
    victory->UnLoad(*scene);
    settle();
    EXPECT_EQ(scene->get_count(), 0);
}

TEST_F(Screens, IntroCountsTheClipsFramesAndOpensTheSponsorsPageOnClicks) {
    QuillfernLogo intro;
    EXPECT_TRUE(intro.buttonMode);
    EXPECT_FALSE(intro.graphics().empty());
    std::vector<std::string> events;
    bool clipShownAtDone = false;
    auto clip = std::make_shared<IntroClip>();
    auto nested = std::make_shared<IntroClip>();
    clip->addChild(std::static_pointer_cast<platform::DisplayObject>(nested));
    intro.addEventListener(QuillfernLogo::START, [&](platform::Event&) { events.push_back("Start"); });
    intro.addEventListener(QuillfernLogo::DONE, [&](platform::Event&) {
        events.push_back("Done@" + std::to_string(intro.Frames));
        clipShownAtDone = clip->parent() == &intro;
    });

    platform::MouseEvent click(platform::MouseEvent::CLICK);
    intro.dispatchEvent(click); // before play nothing listens
    EXPECT_TRUE(opened.empty());

    // After play, a click on the intro opens one page.
    intro.play();
    intro.dispatchEvent(click);
    EXPECT_EQ(opened.size(), 1u);
    // swfComplete makes the intro the clip's parent and places the clip at (40, 80).
    intro.swfComplete(clip);
    EXPECT_EQ(clip->parent(), &intro);
    EXPECT_DOUBLE_EQ(clip->x, 40);
    EXPECT_DOUBLE_EQ(clip->y, 80);
    clip->dispatchEvent(click); // heard by the clip and, bubbling, by the intro: one page
    // Each of the two clicks so far opened the sponsor games address exactly once.
    EXPECT_EQ(opened, std::vector<std::string>(2, std::string(WebLink::SponsorGamesAddress)));

    platform::Event frame(platform::Event::ENTER_FRAME);
    // 250 frame events reach the clip, but counting stops at 200. START and DONE each fire once,
    // and DONE sees Frames at 200 while the clip is still attached. Afterwards the clip is
    // detached, and neither it nor its nested child is playing.
    for (int i = 0; i < 250; ++i) clip->dispatchEvent(frame);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Done@200"}));
    EXPECT_EQ(intro.Frames, 200);
    EXPECT_FALSE(intro.isPlay);
    EXPECT_TRUE(clipShownAtDone);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(clip->playing || nested->playing);
}

} // namespace
