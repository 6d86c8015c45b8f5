/*
 * Builds the mouse events a level forwards to entities, either as copies of a platform mouse event
 * or from explicit arguments, and lists PassTarget as the one extra member visible by name.
 */
#include "game/menus/EntityMouseEvent.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/CustomEntity.hpp"

namespace game {

EntityMouseEvent::EntityMouseEvent(const platform::MouseEvent* mouseEvent, const std::string& type, bool bubbles,
                                   bool cancelable, double localX, double localY,
                                   platform::DisplayObject* relatedObject, bool ctrlKey, bool altKey, bool shiftKey,
                                   bool buttonDown, int delta)
    : platform::MouseEvent(mouseEvent ? mouseEvent->type() : type, mouseEvent ? mouseEvent->bubbles() : bubbles,
                           mouseEvent ? mouseEvent->cancelable() : cancelable) {
    if (mouseEvent) {
        // Stage coordinates come only from a source event; there is no argument for them.
        stageX = mouseEvent->stageX;
        stageY = mouseEvent->stageY;
        this->localX = mouseEvent->localX;
        this->localY = mouseEvent->localY;
        this->relatedObject = mouseEvent->relatedObject;
        this->ctrlKey = mouseEvent->ctrlKey;
        this->altKey = mouseEvent->altKey;
        this->shiftKey = mouseEvent->shiftKey;
        this->buttonDown = mouseEvent->buttonDown;
        this->delta = mouseEvent->delta;
        // Returning here means every remaining argument is ignored when a source is given.
        return;
    }
    // Without a source the stage position is always (0, 0), whatever localX and localY say.
    stageX = 0;
    stageY = 0;
    this->localX = localX;
    this->localY = localY;
    this->relatedObject = relatedObject;
    this->ctrlKey = ctrlKey;
    this->altKey = altKey;
    this->shiftKey = shiftKey;
    this->buttonDown = buttonDown;
    this->delta = delta;
}

// PassTarget is read only: a borrowed entity that the forwarding names.
const engine::PropertyTable& EntityMouseEvent::propertyTable() const {
    // Extends engine::Object's table with PassTarget.
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueReadOnlyField("PassTarget", &EntityMouseEvent::PassTarget),
    });
    return table;
}

} // namespace game
