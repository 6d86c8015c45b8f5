#pragma once
// Base of every entity the game defines: its own event dispatcher (events it sends name
// that dispatcher, not the entity, as their target), whether it is in a scene, a
// selection frame for keyboard and controller navigation, and the "Enter" event.
//
// The frame (SelectedBox) is a transparent box with a black border, width + spacing by
// height + spacing, shown exactly while IsKeySelected is true. It is remade at the
// next selection change after the entity's size or spacing changed; an entity without
// a size gets no frame.

#include "engine/Entity.hpp"
#include "engine/graphics/Image.hpp"
#include "platform/EventDispatcher.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class CustomEntity : public engine::Entity {
    EF_CLASS(CustomEntity, "game.foundation.CustomEntity")
public:
    explicit CustomEntity(double x = 0, double y = 0, std::shared_ptr<engine::Graphic> graphic = nullptr,
                          std::shared_ptr<engine::Mask> mask = nullptr);
    ~CustomEntity() override;

    // Does the work of the event operations below.
    platform::EventDispatcher Events;
    std::string ObjectType;
    std::string Id;
    std::vector<platform::ListenerId> listeners;
    // Owned by whoever sends the entity "rollOver" and "rollOut".
    bool rolledOver = false;
    // True while a scene holds the entity (changes when the scene applies its lists).
    bool InArea = false;
    std::shared_ptr<engine::graphics::Image> SelectedBox;
    // How much larger than the entity's box the frame is, both sides together (pixels).
    int SelectedBoxSpacing = 0;
    bool _IsKeySelected = false;

    virtual bool willTrigger(const std::string& type) const { return Events.willTrigger(type); }
    virtual bool removeEventListener(const std::string& type, platform::ListenerId id) {
        return Events.removeEventListener(type, id);
    }
    virtual bool dispatchEvent(platform::Event& event) { return Events.dispatchEvent(event); }
    bool dispatchEvent(platform::Event&& event) { return dispatchEvent(event); }
    virtual bool hasEventListener(const std::string& type) const { return Events.hasEventListener(type); }
    virtual platform::ListenerId addEventListener(const std::string& type, platform::EventDispatcher::Listener listener,
                                                  bool useCapture = false, int priority = 0) {
        return Events.addEventListener(type, std::move(listener), useCapture, priority);
    }
    // A listener of a derived event kind (skipped for events of another kind).
    template <class E, class F>
    platform::ListenerId addEventListener(const std::string& type, F&& listener, bool useCapture = false,
                                          int priority = 0) {
        return Events.addEventListener<E>(type, std::forward<F>(listener), useCapture, priority);
    }

    // Whether g is the graphic or, for a graphic list, one of its children (by identity).
    virtual bool hasGraphic(const std::shared_ptr<engine::Graphic>& g) const;
    // Takes g out of the graphic list, or drops the graphic when it is g. Returns g.
    virtual std::shared_ptr<engine::Graphic> removeGraphic(const std::shared_ptr<engine::Graphic>& g);
    virtual bool set_IsKeySelected(bool value);
    virtual bool get_IsKeySelected() const { return _IsKeySelected; }
    // Sends ENTER.
    static constexpr const char* ENTER = "Enter";
    virtual void OnEnterPressed();

    void update() override {}
    void added() override { InArea = true; }
    void removed() override { InArea = false; }

    const engine::PropertyTable& propertyTable() const override;

private:
    std::shared_ptr<engine::graphics::Image> makeFrame() const;
};

} // namespace game
