#include "platform/SdlClock.hpp"

#include <SDL.h>

namespace platform {

// SDL's tick counter starts itself on first use; no SDL_Init is needed.
SdlClock::SdlClock() : _start(SDL_GetTicks64()) {}

double SdlClock::now() const { return static_cast<double>(SDL_GetTicks64() - _start); }

} // namespace platform
