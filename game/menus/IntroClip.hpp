#pragma once
// An animated clip the sponsor intro hosts: a display sprite with a timeline that runs
// until stopped. Clips nest: a clip's children may be clips of their own.

#include "platform/Sprite.hpp"

namespace game {

class IntroClip : public platform::Sprite {
public:
    // Whether the timeline advances.
    bool playing = true;

    virtual void stop() { playing = false; }
};

} // namespace game
