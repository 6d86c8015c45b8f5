#pragma once
// The keys held down, by the platform's key code: set from a key-down to its
// key-up. The one record the main game class, the level and the player's
// controller each keep of the keyboard (each its own instance: they listen over
// different spans of time, and the controller forgets its keys while play is
// paused). Negative codes are never held.

#include <vector>

namespace game {

class HeldKeys {
public:
    // Marks the key held. False, and nothing changes, when it already was (a
    // key repeat) or the code is negative: only true is a new press.
    bool press(int code);
    void release(int code);
    // False for codes never pressed.
    bool isHeld(int code) const;
    // Every key released.
    void clear();
    // Every key held in `other` is held here too.
    void add(const HeldKeys& other);
    // Whether each code is held, by code; codes past the end are not.
    const std::vector<bool>& held() const { return _held; }

private:
    std::vector<bool> _held; // by code; grows on demand
};

} // namespace game
