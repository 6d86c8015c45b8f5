#pragma once
// A small stand-in for the game around the menus: one engine over one scene that shows
// the title menu, the pause overlay over the title's background, or the controller
// configuration screen over the pause overlay, with the stage's mouse events forwarded
// to the scene as the game forwards them, and optionally a notice at the foot of the
// screen. Used by ef_menushots and by the golden frames of the title.
//
// The object makes the shared Constants instances the menus read (saved progress with
// levels 1 to 7 open, the controller configuration, the pause menu) and releases them
// again when it goes.

#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/Notice.hpp"
#include "game/menus/PauseMenu.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/WindowRequest.hpp"

namespace platform {
class Application;
}

namespace menushots {

class MenuShots : public engine::Engine {
public:
    // "title", "pause" or "config".
    explicit MenuShots(std::string view);
    ~MenuShots() override;

    // The window the screens are made for: 800 by 600 at 30 steps a second.
    static platform::WindowRequest window();

    void init() override;
    void preRender() override;

    const std::string& view() const { return _view; }

    // Shows `message` in a notice at the foot of the screen from the next step on, whole
    // for Notice::SavedProgressSteps steps.
    void showNotice(const std::string& message);
    // Headless: runs `steps` steps, draws the frame and writes it to `path` as a PNG.
    // Throws std::runtime_error naming the path and the reason when it cannot be written.
    void shoot(platform::Application& app, int steps, const std::string& path);

private:
    void showTitle();
    void showPause();
    void showConfig();

    std::string _view;
    std::shared_ptr<engine::Scene> _scene;
    std::shared_ptr<game::MainMenu> _menu;
    std::shared_ptr<game::Notice> _notice;
    std::vector<platform::ListenerId> _listeners;
};

} // namespace menushots
