#pragma once
// A display sprite that draws nothing: it hears the stage's "keyDown" and
// "keyUp" events and the player model's "update" event, and hands each to the
// player controller.
//
// Ownership: shares the model and the controller until Delete; borrows the
// stage, which must outlive the view or its Delete. Delete (or destruction)
// removes every subscription the constructor made.

#include <memory>

#include "engine/Object.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Sprite.hpp"

namespace platform {
class Event;
}

namespace game {

class MainCharacterController;
class MainCharacterModel;

class MainCharacterView : public platform::Sprite, public engine::Object {
    EF_CLASS(MainCharacterView, "game.play.MainCharacterView")
    // stage: where key events are heard (null: none).
    MainCharacterView(std::shared_ptr<MainCharacterModel> model, std::shared_ptr<MainCharacterController> controller,
                      platform::EventDispatcher* stage);
    ~MainCharacterView() override;

    std::shared_ptr<MainCharacterModel> _model;
    std::shared_ptr<MainCharacterController> _controller;
    platform::EventDispatcher* _stage = nullptr;

    virtual void updateHandler(platform::Event& event);
    virtual void keyUpHandler(platform::Event& event);
    virtual void keyDownHandler(platform::Event& event);
    // Removes the subscriptions and drops the three references.
    virtual void Delete();

    const engine::PropertyTable& propertyTable() const override;

private:
    platform::ListenerId _updateId = 0;
    platform::ListenerId _keyDownId = 0;
    platform::ListenerId _keyUpId = 0;
};

} // namespace game
