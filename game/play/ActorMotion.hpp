#pragma once
// Drawing extrapolation shared by the player and the guards: like the motion
// model's, except that gravity counts only while the actor is in a jump (a
// standing actor's gravity is cancelled by the ground each step).

#include "game/foundation/EntityWrapper.hpp"

namespace game {

// Sets DisplayX/DisplayY t steps ahead; nothing unless t > 0, interpolation is
// on and the actor moves.
inline void interlopActor(EntityWrapper& actor, double t, bool inJump) {
    if (!(t > 0) || !actor.UseInterlop) return;
    const double vx = actor.get_vx();
    const double vy = actor.get_vy();
    if (vx == 0 && vy == 0) return;
    const double g = inJump ? actor.gravity_Vy : 0;
    actor.DisplayX = actor.get_xPos() + t * (vx + actor.acceleration_X + actor.friction_Vx + actor.gravity_Vx);
    actor.DisplayY = actor.get_yPos() + t * (vy + actor.acceleration_Y + actor.friction_Vy + g);
}

} // namespace game
