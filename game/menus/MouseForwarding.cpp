/*
 * Delivers stage mouse input to scene entities by hit-testing each CustomEntity against the
 * pointer. Presses and releases go to every entity under the pointer that listens for them. Moves
 * become roll-over and roll-out pairs, tracked by each entity's rolledOver flag. The owner mode
 * picks plain events for menus, with click sounds on presses, or EntityMouseEvent copies carrying
 * PassTarget for levels; hover sounds play in both modes.
 */
#include "game/menus/MouseForwarding.hpp"

#include "engine/Scene.hpp"
#include "engine/utils/Input.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/menus/EntityMouseEvent.hpp"

#include <memory>
#include <vector>

namespace game {

namespace {

// The scene's CustomEntity instances, held for the whole pass so that a listener that
// removes one (or drops its last other owner) cannot pull it out from under the loop.
std::vector<std::shared_ptr<CustomEntity>> entitiesOf(engine::Scene& scene) {
    std::vector<CustomEntity*> found;
    scene.getClass(found);
    std::vector<std::shared_ptr<CustomEntity>> held;
    held.reserve(found.size());
    // shared_from_this needs each entity already owned by a shared_ptr; the cast turns its
    // base-typed result back into a CustomEntity pointer.
    for (CustomEntity* e : found) held.push_back(std::static_pointer_cast<CustomEntity>(e->shared_from_this()));
    return held;
}

void requestSound(const char* name) {
    // With no sound player set, the request is dropped.
    if (Constants::SoundPlay) Constants::SoundPlay->playSound(name);
}

// A roll-over or roll-out for one entity, in the owner's form.
void sendRoll(CustomEntity& entity, const char* type, MouseForwarding::Owner owner) {
    platform::MouseEvent plain(type);
    // Menus get a bare event of the type, with no position or modifier keys.
    if (owner == MouseForwarding::Owner::Menu) {
        entity.dispatchEvent(plain);
        return;
    }
    EntityMouseEvent forwarded(&plain);
    forwarded.PassTarget = &entity;
    entity.dispatchEvent(forwarded);
}

} // namespace

bool MouseForwarding::underPointer(CustomEntity& entity) {
    // Tests the pointer against the entity's own hit box at the entity's current position.
    return entity.collidePoint(entity.get_x(), entity.get_y(), engine::Input::get_mouseX(),
                               engine::Input::get_mouseY());
}

void MouseForwarding::mouseDown(engine::Scene& scene, platform::MouseEvent& stageEvent, Owner owner) {
    for (const auto& entity : entitiesOf(scene)) {
        if (!underPointer(*entity) || !entity->hasEventListener(platform::MouseEvent::MOUSE_DOWN)) continue;
        // The sound plays once per entity hit, so two overlapping listening entities give two
        // clicks.
        if (owner == Owner::Menu) requestSound(SoundPlayer::CLICK);
        // The same stage event object is passed to each entity in turn; no copy is made in either
        // mode.
        entity->dispatchEvent(stageEvent);
    }
}

void MouseForwarding::mouseUp(engine::Scene& scene, const platform::MouseEvent& stageEvent, Owner owner) {
    for (const auto& entity : entitiesOf(scene)) {
        if (!underPointer(*entity) || !entity->hasEventListener(platform::MouseEvent::MOUSE_UP)) continue;
        if (owner == Owner::Menu) {
            // Menus receive a fresh "mouseUp" without the stage event's positions or keys.
            platform::MouseEvent plain(platform::MouseEvent::MOUSE_UP);
            entity->dispatchEvent(plain);
        } else {
            // Levels get a copy of the stage event, stamped with the entity so listeners can tell
            // which one was hit.
            EntityMouseEvent forwarded(&stageEvent);
            forwarded.PassTarget = entity.get();
            entity->dispatchEvent(forwarded);
        }
    }
}

void MouseForwarding::mouseMove(engine::Scene& scene, Owner owner) {
    for (const auto& entity : entitiesOf(scene)) {
        if (underPointer(*entity)) {
            // An entity already marked, or one not listening for roll-over, is skipped. As the
            // pointer enters, the sound and roll-over go out once and the flag is set, so further
            // moves inside send nothing.
            if (entity->rolledOver || !entity->hasEventListener(EntityMouseEvent::ROLL_OVER)) continue;
            requestSound(SoundPlayer::HOVER);
            sendRoll(*entity, EntityMouseEvent::ROLL_OVER, owner);
            entity->rolledOver = true;
        } else if (entity->rolledOver && entity->hasEventListener(EntityMouseEvent::ROLL_OUT)) {
            // Leaving sends roll-out and clears the flag, so the next entry triggers a fresh
            // roll-over.
            sendRoll(*entity, EntityMouseEvent::ROLL_OUT, owner);
            entity->rolledOver = false;
        }
    }
}

} // namespace game
