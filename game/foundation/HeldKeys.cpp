#include "game/foundation/HeldKeys.hpp"

#include <cstddef>

namespace game {

bool HeldKeys::press(int code) {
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

} // namespace game
