/*
 * Shows the game's menus without a level. init fills the shared Constants instances the menus
 * read, builds one scene, shows the chosen screen and forwards the stage's mouse events to that
 * scene. The pause screen is layered on the title's background and the config screen on the pause
 * screen, so showConfig runs showPause first. preRender keeps the pause or config menu updating
 * every frame, and shoot steps, draws and writes a frame in a headless run. The destructor removes
 * the listeners and clears every Constants instance that init set.
 */
#include "tools/menushots/MenuShots.hpp"

#include "engine/Core.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/menus/MouseForwarding.hpp"
#include "platform/Application.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MouseEvent.hpp"
#include "platform/Stage.hpp"
#include "tools/common/Screenshot.hpp"

namespace menushots {

using engine::Core;
using game::Constants;
using game::MouseForwarding;

MenuShots::MenuShots(std::string view) : engine::Engine(800, 600, 30, true), _view(std::move(view)) {}

// Listeners go first, since they call into the scene and Pause; the Constants are then reset, so a
// later MenuShots or game run starts from fresh instances.
MenuShots::~MenuShots() {
    if (Core::stage)
        for (auto id : _listeners) Core::stage->removeEventListener(id);
    Constants::Pause.reset();
    Constants::JoystickMenu.reset();
    Constants::JoyStick.reset();
    Constants::StickConfig.reset();
    Constants::TempConfig.reset();
    Constants::SaveInfo.reset();
}

// Matches the 800 by 600 engine, at 30 steps a second, that the constructor builds.
platform::WindowRequest MenuShots::window() {
    platform::WindowRequest request;
    request.width = 800;
    request.height = 600;
    request.frameRate = 30;
    request.title = "Epochflip menus";
    return request;
}

void MenuShots::init() {
    _scene = std::make_shared<engine::Scene>();
    Core::set_scene(_scene);
    // Made before any menu is built or loaded, because the menus read these shared instances.
    Constants::SaveInfo = std::make_shared<game::SaveData>();
    Constants::SaveInfo->MaxLevel = 6; // levels 1 to 7 open, the rest locked
    Constants::StickConfig = std::make_shared<game::JoyStickConfig>();
    Constants::JoystickMenu = std::make_shared<game::ConfigJoyStick>();
    Constants::JoyStick = std::make_shared<game::JoyStickController>();
    Constants::Pause = std::make_shared<game::PauseMenu>();
    _menu = std::make_shared<game::MainMenu>();

    // Any view other than pause or config shows the title; the tool's main accepts only the three
    // names.
    if (_view == "pause") showPause();
    else if (_view == "config") showConfig();
    else showTitle();

    // Without a stage there is no input to forward, but the screen is still built.
    if (!Core::stage) return;
    // Clicks on the title go to the menu owner, and clicks on the pause and config screens to the
    // level owner.
    const auto owner = _view == "title" ? MouseForwarding::Owner::Menu : MouseForwarding::Owner::Level;
    _listeners.push_back(Core::stage->addEventListener<platform::MouseEvent>(
        platform::MouseEvent::MOUSE_DOWN, [this, owner](platform::MouseEvent& e) { MouseForwarding::mouseDown(*_scene, e, owner); }));
    _listeners.push_back(Core::stage->addEventListener<platform::MouseEvent>(
        platform::MouseEvent::MOUSE_UP, [this, owner](platform::MouseEvent& e) { MouseForwarding::mouseUp(*_scene, e, owner); }));
    _listeners.push_back(Core::stage->addEventListener<platform::MouseEvent>(
        platform::MouseEvent::MOUSE_MOVE, [this, owner](platform::MouseEvent&) { MouseForwarding::mouseMove(*_scene, owner); }));
    _listeners.push_back(Core::stage->addEventListener<platform::KeyboardEvent>(
        platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& e) {
            if (_view == "pause") Constants::Pause->OnKeyDown(e);
        }));
}

void MenuShots::showTitle() { _menu->Load(*_scene); }

void MenuShots::showPause() {
    // The title's background stands in for the paused level.
    _scene->addGraphic(_menu->get_graphic(), Constants::BackgroundLayer1);
    _scene->add(Constants::Pause);
    Constants::Pause->Load(*_scene);
    Constants::Pause->processKeyChange(39); // select Resume, as a first arrow key does
    Constants::Pause->processKeyChange(39);
    Constants::Pause->processKeyChange(39);
}

void MenuShots::showConfig() {
    // The config screen is drawn over the pause overlay, so the pause is built first.
    showPause();
    _scene->add(Constants::JoystickMenu);
    Constants::JoystickMenu->Load(Core::stage, *_scene);
}

void MenuShots::showNotice(const std::string& message) {
    // Made once and added to the scene once; later calls only show a new message on the same
    // notice.
    if (!_notice) _notice = std::make_shared<game::Notice>();
    if (!_notice->get_scene()) _scene->add(_notice);
    _notice->Show(message, game::Notice::SavedProgressSteps);
}

void MenuShots::shoot(platform::Application& app, int steps, const std::string& path) {
    // Steps first, so the menus and any notice reach the state they have after that many steps
    // before the frame is drawn.
    for (int i = 0; i < steps; ++i) step();
    render(0);
    tools::writeScreenshot(app, path);
}

void MenuShots::preRender() {
    // Runs before each frame: the config screen refreshes its menu, the pause screen gets
    // processKeyChange(-1), and the title needs nothing here.
    if (_view == "config") Constants::JoystickMenu->updateMenu();
    else if (_view == "pause") Constants::Pause->processKeyChange(-1);
}

} // namespace menushots
