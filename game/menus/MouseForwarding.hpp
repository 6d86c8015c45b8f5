#pragma once
// Forwards the stage's mouse events to the entities of one scene. Entities are not
// display objects, so "mouseDown", "mouseUp", "rollOver" and "rollOut" reach them only
// this way; "click" is never forwarded.
//
// Every CustomEntity of the scene whose hit box holds the pointer (Input::get_mouseX,
// get_mouseY; the camera added for entities that follow it) and that listens for the
// type gets the event, each independently, so overlapping entities all receive it.
// The entity list is fixed before the first dispatch: an entity a listener removes
// still gets its turn. The two owners differ in what they send:
//   Menu  (the main game class's menu scene): the stage's own event on a press, with
//         the sound "Click"; plain mouse events for the release and the roll-overs.
//   Level (a level's scene): the stage's own event on a press, without a sound;
//         EntityMouseEvent copies carrying PassTarget for the release and roll-overs.
// Roll-overs request the sound "Hover" from both. Sounds go to Constants::SoundPlay
// and are skipped while it is not set.

#include "platform/MouseEvent.hpp"

namespace engine {
class Scene;
}

namespace game {

class CustomEntity;

class MouseForwarding {
public:
    enum class Owner { Menu, Level };

    MouseForwarding() = delete;

    // Stage "mouseDown".
    static void mouseDown(engine::Scene& scene, platform::MouseEvent& stageEvent, Owner owner);
    // Stage "mouseUp".
    static void mouseUp(engine::Scene& scene, const platform::MouseEvent& stageEvent, Owner owner);
    // Stage "mouseMove": "rollOver" to entities newly under the pointer, "rollOut" to
    // those it left (CustomEntity::rolledOver keeps the state).
    static void mouseMove(engine::Scene& scene, Owner owner);
    // Whether the pointer lies in the entity's hit box.
    static bool underPointer(CustomEntity& entity);
};

} // namespace game
