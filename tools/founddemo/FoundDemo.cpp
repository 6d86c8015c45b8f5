/*
 * Builds the foundation demo's single scene and wires its input. init() fills the shared Constants
 * slots for sound, music, save record and pad. It then raises the saved run counter, adds the
 * bouncing ball, the typing text and two labels, and hooks key-down events and pad events. onKey
 * flips the haze and music switches and rewrites the status line through showSwitches. The
 * destructor removes the key listener, unloads the pad and stops both players, checking each slot
 * first so an empty one is skipped.
 */
#include "tools/founddemo/FoundDemo.hpp"

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Stamp.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomJoyStickEvent.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/SaveData.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/Stage.hpp"
#include "platform/Trace.hpp"

namespace founddemo {

using engine::Core;
using game::Constants;

namespace {

constexpr int kKeyH = 72;
constexpr int kKeyM = 77;

// The ball bounces back from the floor and the side walls.
class Ball : public game::EntityWrapper {
    EF_CLASS(Ball, "founddemo.Ball")
public:
    void update() override {
        game::EntityWrapper::update();
        // The ball bounces off the floor only while it moves down, so a ball still below 560 on
        // the next step is not flipped again. For example, vy 10 becomes -9.
        if (get_yPos() > 560 && get_vy() > 0) set_vy(-get_vy() * 0.9);
        // At the side walls (40 and 760) both the speed and acceleration_X are reversed, so the
        // steady push turns away from the wall just hit. For example, 0.15 becomes -0.15 at the
        // right wall.
        if ((get_xPos() > 760 && get_vx() > 0) || (get_xPos() < 40 && get_vx() < 0)) {
            set_vx(-get_vx());
            acceleration_X = -acceleration_X;
        }
    }
};

// Every call makes a fresh Text in the Chunkfive font from the run-time tree, with the given size
// and colour.
std::shared_ptr<engine::graphics::Text> label(const std::string& text, int size, std::uint32_t color) {
    engine::graphics::TextOptions o;
    o.font = "assets/Chunkfive.ttf";
    o.size = size;
    o.color = color;
    return std::make_shared<engine::graphics::Text>(text, 0, 0, 0, 0, o);
}

} // namespace

FoundDemo::FoundDemo() : engine::Engine(800, 600, 30, true) {}

FoundDemo::~FoundDemo() {
    if (Core::stage && _keys) Core::stage->removeEventListener(_keys);
    if (Constants::JoyStick) Constants::JoyStick->UnLoad();
    if (Constants::SoundPlay) Constants::SoundPlay->stopAll();
    if (Constants::Music) Constants::Music->stop();
}

void FoundDemo::init() {
    Constants::SoundPlay = std::make_shared<game::SoundPlayer>();
    Constants::Music = std::make_shared<game::MusicPlayer>();
    Constants::SaveInfo = std::make_shared<game::SaveData>();
    Constants::SaveInfo->Load();
    Constants::StickConfig = std::make_shared<game::JoyStickConfig>();
    Constants::JoyStick = std::make_shared<game::JoyStickController>();

    // The run counter: the saved scores hold the number of starts.
    auto& save = *Constants::SaveInfo;
    // The first saved score counts the starts. An empty record gives run 1, and {4} gives 5. The
    // list is then replaced by {5} alone and saved at once, dropping any other scores.
    _runs = (save.Scores.empty() ? 0 : save.Scores.front()) + 1;
    save.Scores = {_runs};
    save.Save();

    auto scene = std::make_shared<engine::Scene>();
    Core::set_scene(scene);

    _ball = std::make_shared<Ball>();
    _ball->set_graphic(game::HelperMethods::createCircle(16, 0xFFB000, 1, 2, 0x202020));
    _ball->set_setX(100);
    _ball->set_setY(120);
    _ball->set_vx(2);
    _ball->acceleration_X = 0.15;
    _ball->friction = 0.99;
    _ball->gravity_Vy = 0.6;
    scene->add(_ball);

    _typing = std::make_shared<game::TypingText>("Press \\I to go", 0x3060FF, 300);
    _typing->set_x(300);
    _typing->set_y(260);
    _typing->TimeDelay = 10;
    _typing->Center = platform::Point(75, 11);
    _typing->DefaultSpecialGraphic = label("Z", 20, 0xFFE070);
    _typing->updateButton(nullptr);
    scene->add(_typing);

    auto title = label("Foundation demo - run " + std::to_string(_runs), 22, 0xFFFFFF);
    scene->addGraphic(title, 5, 20, 20);
    _status = label("", 16, 0xC0C0C0);
    scene->addGraphic(_status, 5, 20, 560);
    showSwitches();

    Constants::Music->play();
    // Key and pad input are hooked only when a stage exists. The pad's own event listener below is
    // added either way.
    if (Core::stage) {
        // The id is kept so the destructor can remove this listener, whose lambda captures this.
        _keys = Core::stage->addEventListener<platform::KeyboardEvent>(
            platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& e) { onKey(e.keyCode); });
        Constants::JoyStick->Load(Core::stage);
    }
    Constants::JoyStick->addEventListener<game::CustomJoyStickEvent>(
        game::CustomJoyStickEvent::JOYSTICK, [](game::CustomJoyStickEvent& e) {
            // e.Up true is reported as " down" and false as " up".
            std::string text = "JoyStick " + e.Action + (e.Up ? " down" : " up");
            if (e.Direction)
                text += " (" + game::HelperMethods::numberText(e.Direction->x) + ", " +
                        game::HelperMethods::numberText(e.Direction->y) + ")";
            EF_TRACE(text);
        });
}

// H starts or stops the looping "Haze" sound, and M starts or stops the music. Any other key
// changes nothing but still refreshes the status line.
void FoundDemo::onKey(int keyCode) {
    if (keyCode == kKeyH) {
        _haze = !_haze;
        if (_haze) Constants::SoundPlay->playSound("Haze");
        else Constants::SoundPlay->stopSound("Haze");
    } else if (keyCode == kKeyM) {
        _music = !_music;
        // The bool converts to a volume of 1 or 0.
        Constants::Music->Volume = _music;
        if (_music) Constants::Music->play();
        else Constants::Music->stop();
    }
    showSwitches();
}

void FoundDemo::showSwitches() {
    _status->set_text(std::string("H: haze ") + (_haze ? "on" : "off") + "    M: music " + (_music ? "on" : "off"));
}

void FoundDemo::preRender() {}

} // namespace founddemo
