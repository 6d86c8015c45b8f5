#pragma once
// A small stand-in for the game around the menus: one engine over one scene that shows
// the title menu, the pause overlay over the title's background, or the controller
// configuration screen over the pause overlay, with the stage's mouse events forwarded
// to the scene as the game forwards them. Used by ef_menushots.

#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/PauseMenu.hpp"
#include "platform/EventDispatcher.hpp"

namespace menushots {

class MenuShots : public engine::Engine {
public:
    // "title", "pause" or "config".
    explicit MenuShots(std::string view);
    ~MenuShots() override;

    void init() override;
    void preRender() override;

    const std::string& view() const { return _view; }

private:
    void showTitle();
    void showPause();
    void showConfig();

    std::string _view;
    std::shared_ptr<engine::Scene> _scene;
    std::shared_ptr<game::MainMenu> _menu;
    std::vector<platform::ListenerId> _listeners;
};

} // namespace menushots
