/*
 * Tracks which key codes are held in a bool vector indexed by code, grown on demand; negative
 * codes are never held.
 */
#include "game/foundation/HeldKeys.hpp"

#include <cstddef>

namespace game {

bool HeldKeys::press(int code) {
    // Reports true only for a new press, so pressing a key that is already held returns false.
    if (code < 0 || isHeld(code)) return false;
    const auto index = static_cast<std::size_t>(code);
    if (index >= _held.size()) _held.resize(index + 1, false);
    _held[index] = true;
    return true;
}

void HeldKeys::release(int code) {
    if (isHeld(code)) _held[static_cast<std::size_t>(code)] = false;
}

bool HeldKeys::isHeld(int code) const {
    return code >= 0 && static_cast<std::size_t>(code) < _held.size() && _held[static_cast<std::size_t>(code)];
}

void HeldKeys::clear() { _held.clear(); }

void HeldKeys::add(const HeldKeys& other) {
    // Merges another set as a logical OR, growing to its length; keys held only here stay held.
    if (other._held.size() > _held.size()) _held.resize(other._held.size(), false);
    for (std::size_t i = 0; i < other._held.size(); ++i)
        if (other._held[i]) _held[i] = true;
}

} // namespace game
