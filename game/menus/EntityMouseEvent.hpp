#pragma once
// A mouse event that a level forwards to one entity of its scene. PassTarget names
// that entity (borrowed; valid during the dispatch), since the event's own target is
// the entity's dispatcher rather than the entity.

#include "engine/Object.hpp"
#include "platform/MouseEvent.hpp"

#include <string>

namespace game {

class CustomEntity;

class EntityMouseEvent : public platform::MouseEvent, public engine::Object {
    EF_CLASS(EntityMouseEvent, "game.menus.EntityMouseEvent")
    // The pointer entering and leaving an entity, sent by the forwarding to entities
    // that listen for them.
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";

    // From a platform mouse event: its type, flags, positions, related object, modifier
    // keys, button and wheel delta are copied and the other arguments are not used.
    // From null: an event built from the arguments.
    EntityMouseEvent(const platform::MouseEvent* mouseEvent, const std::string& type = platform::MouseEvent::MOUSE_UP,
                     bool bubbles = true, bool cancelable = false, double localX = 0, double localY = 0,
                     platform::DisplayObject* relatedObject = nullptr, bool ctrlKey = false, bool altKey = false,
                     bool shiftKey = false, bool buttonDown = false, int delta = 0);

    // The entity the event was sent to; null until the forwarding sets it.
    CustomEntity* PassTarget = nullptr;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
