/*
 * Builds every title-menu entity once in the constructor, places it, and hooks its events to
 * handlers that re-dispatch them as menu events. Load and UnLoad queue the shown subset into or
 * out of a scene. UpdateSound and UpdateVolume push switch states back to the icons.
 */
#include "game/menus/MainMenu.hpp"

#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/Constants.hpp"
#include "game/menus/WebLink.hpp"
#include "platform/MouseEvent.hpp"

namespace game {

namespace {

// Places an entity and its drawing position together, so it is drawn in place at once.
void place(CustomEntity& e, double x, double y) {
    e.set_x(x);
    e.set_y(y);
}

} // namespace

std::string MainMenu::creditText() {
    // The event's domain comes from WebLink, so the text and the link opened by onSpeedRunClick
    // name the same site.
    return "This game was developed as part of Torvenfest 2014 (" + std::string(WebLink::JamEventDomain) + ").";
}

MainMenu::MainMenu() {
    set_graphic(std::make_shared<engine::graphics::Image>(std::string("assets/Menu/Menu.png")));
    width = Constants::stageWidth;
    height = Constants::stageHeight;
    // The menu entity is itself the full-screen background, drawn with the stage-sized picture.
    set_layer(Constants::BackgroundLayer1);

    Start = std::make_shared<GenericButton>(
        std::make_shared<engine::graphics::Spritemap>(std::string("assets/Menu/buttonPlay.png"), 200, 60),
        std::vector<int>{0, 1, 2}, 200, 60);
    Start->set_layer(2);
    // The button's frames are 200 by 60, matching the hit box given to the button.
    place(*Start, 300, 315);
    Start->addEventListener(GenericButton::CLICK, [this](platform::Event& e) { onStart(e); });

    Torvenfest = std::make_shared<CustomEntity>();
    Torvenfest->width = 100;
    Torvenfest->height = 200;
    place(*Torvenfest, 51, 580);
    engine::graphics::TextOptions black;
    black.color = 0;
    auto credit = std::make_shared<engine::graphics::Text>(creditText(), 0, 0, 100, 50, black);
    // The listener only fires if the entity is in a scene, and Load never adds it.
    Torvenfest->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onSpeedRunClick(e); });
    Torvenfest->set_graphic(credit);

    Logo = std::make_shared<LogoSprite>();
    LogoText = std::make_shared<TypingText>("Quillfern", 0xFFFFFF, 200, 0x464648);

    VolBut = std::make_shared<VolumeButton>();
    place(*VolBut, 700, 0);
    // Both icons act on press, not release. In the menu form the forwarding also requests the
    // click sound for each press.
    VolBut->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onVolDown(e); });
    SoundBut = std::make_shared<SoundButton>();
    place(*SoundBut, 733, 0);
    SoundBut->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onSoundDown(e); });

    place(*Logo, 295, -10);
    place(*LogoText, 340, 18);
    LogoText->Finish();

    MoreGames = std::make_shared<MoreGamesLink>();
    Title = std::make_shared<CustomEntity>(0, 0, std::make_shared<engine::graphics::Image>(std::string("assets/UI/Title.png")));
    Like = std::make_shared<LikeUsButton>();
    // With the 600-pixel stage this puts the button at y 545.
    Like->set_y(Constants::stageHeight - 55);
}

void MainMenu::send(const char* type) {
    platform::Event event(type);
    dispatchEvent(event);
}

void MainMenu::onContinue(platform::Event&) { send(START); }

void MainMenu::onStart(platform::Event&) { send(START); }

void MainMenu::UnLoad(engine::Scene& scene) {
    OnScreen = false;
    // Cleared first because a removed button is no longer visited by the forwarding. Without this
    // it would never get a roll-out, and it would return on the next Load still showing "Down" or
    // "Over".
    Start->Clear();
    scene.remove(Start.get());
    scene.remove(this);
    scene.remove(Logo.get());
    scene.remove(VolBut.get());
    scene.remove(SoundBut.get());
    scene.remove(Title.get());
}

void MainMenu::Load(engine::Scene& scene) {
    OnScreen = true;
    // The menu entity is queued first and Play is brought to the front afterwards, so Play is not
    // left behind the later additions.
    scene.add(this);
    scene.add(Start);
    scene.add(Logo);
    scene.add(VolBut);
    scene.add(SoundBut);
    scene.add(Title);
    scene.bringToFront(Start.get());
}

void MainMenu::onSpeedRunClick(platform::Event&) { WebLink::open(WebLink::Page::JamEvent); }

void MainMenu::onSoundDown(platform::Event&) { send(SOUND_TOGGLE); }

void MainMenu::onVolDown(platform::Event&) { send(VOLUME_TOGGLE); }

void MainMenu::UpdateSound(bool on) {
    // Sets the icon's state and then repaints it; the menu keeps no copy of the switch.
    SoundBut->updateVolume(on);
    SoundBut->updateState();
}

void MainMenu::UpdateVolume(bool on) {
    VolBut->updateVolume(on);
    VolBut->updateState();
}

// Read only: OnScreen, which Load and UnLoad keep, and the entities the constructor
// made, which Load adds to the scene and the menu listens to.
const engine::PropertyTable& MainMenu::propertyTable() const {
    using T = MainMenu;
    using engine::valueReadOnlyField;
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::readOnlyField("OnScreen", &T::OnScreen),
        valueReadOnlyField("Start", &T::Start),
        valueReadOnlyField("Torvenfest", &T::Torvenfest),
        valueReadOnlyField("Logo", &T::Logo),
        valueReadOnlyField("LogoText", &T::LogoText),
        valueReadOnlyField("Title", &T::Title),
        valueReadOnlyField("MoreGames", &T::MoreGames),
        valueReadOnlyField("Like", &T::Like),
        valueReadOnlyField("VolBut", &T::VolBut),
        valueReadOnlyField("SoundBut", &T::SoundBut),
    });
    return table;
}

} // namespace game
