#pragma once
// Link tables that several levels share, so a change to one of those rooms
// reaches every level built on it.

#include "game/levels/LevelLinks.hpp"

#include <array>

namespace game::SharedLinks {

// Level26 and Level28: the key by the right wall opens the door at the far left.
inline constexpr std::array<KeyLink, 1> LowerHallKey{{{23, 20, 2, 20}}};

// Level21 and Level23: the pair of doors on the upper floor.
inline constexpr std::array<TeleportLink, 2> UpperFloorTeleports{{{9, 4, 650, 125}, {25, 4, 250, 125}}};

// Level25, Level26 and Level28: the pair of doors on the ground floor.
inline constexpr std::array<TeleportLink, 2> GroundFloorTeleports{{{6, 18, 600, 475}, {23, 18, 175, 475}}};

// Level15 and Level23: the lock by the right wall.
inline constexpr std::array<LockCell, 1> RightWallLock{{{26, 19}}};

} // namespace game::SharedLinks
