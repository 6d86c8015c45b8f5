#pragma once
// The values of the player's and the guards' State, named once for the models and
// everything that reads them. An actor's animations are named by animation():
// the state followed by the era (a guard's also led by its EnemyType).

#include <string>

namespace game {

struct ActorState {
    static constexpr const char* Idle = "Idle";
    static constexpr const char* Moving = "Moving";
    static constexpr const char* Jumping = "Jumping";
    // Dying runs its animation; the player's turns Dead when it has finished.
    static constexpr const char* Dying = "Dying";
    static constexpr const char* Dead = "Dead";

    // The eras an animation name ends with.
    static constexpr const char* Present = "Present";
    static constexpr const char* Past = "Past";
    static std::string animation(const char* state, const char* era) { return std::string(state) + era; }
};

} // namespace game
