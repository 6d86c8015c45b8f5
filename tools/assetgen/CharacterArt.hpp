#pragma once
// "assets/Characters.png": 400 by 200 pixels of 50 by 50 frames numbered row
// by row, characters facing right, feet on the frame's bottom row.
//   row 0 the player (scientist in a lab coat with the device):
//         0 idle, 1 and 2 running, 3 jumping (present); 4 to 7 the same (past)
//   row 1 the plain guard, 8 to 15 as row 0
//   row 2 "FBI", 16 to 23 as row 0
//   row 3 "Robot": 24 idle and 25 moving (present), 26 the past machine

#include "tools/assetgen/Canvas.hpp"

namespace assetgen {

class CharacterArt {
public:
    static constexpr int kFrame = 50;
    static Canvas sheet();
};

} // namespace assetgen
