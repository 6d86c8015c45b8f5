#pragma once
// Move-only owners of SDL handles: each frees its handle with the matching
// SDL call when it goes out of scope.

#include <memory>

#include <SDL.h>

namespace platform {

struct SdlWindowDeleter { void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); } };
struct SdlRendererDeleter { void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); } };
struct SdlTextureDeleter { void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); } };
struct SdlSurfaceDeleter { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
struct SdlJoystickDeleter { void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); } };
struct SdlFreeDeleter { void operator()(void* p) const { SDL_free(p); } };

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using SdlJoystickPtr = std::unique_ptr<SDL_Joystick, SdlJoystickDeleter>;
// Strings SDL allocates for the caller (SDL_GetBasePath, SDL_GetPrefPath).
using SdlStringPtr = std::unique_ptr<char, SdlFreeDeleter>;

// SDL_Init / SDL_QuitSubSystem for a set of subsystems, as one owner.
class SdlSubsystems {
public:
    SdlSubsystems() = default;
    explicit SdlSubsystems(Uint32 flags) : _flags(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    ~SdlSubsystems() { if (_flags) SDL_QuitSubSystem(_flags); }
    SdlSubsystems(SdlSubsystems&& o) noexcept : _flags(o._flags) { o._flags = 0; }
    SdlSubsystems& operator=(SdlSubsystems&& o) noexcept {
        if (this != &o) {
            if (_flags) SDL_QuitSubSystem(_flags);
            _flags = o._flags;
            o._flags = 0;
        }
        return *this;
    }
    SdlSubsystems(const SdlSubsystems&) = delete;
    SdlSubsystems& operator=(const SdlSubsystems&) = delete;
    // False when SDL_Init failed (SDL_GetError() tells why).
    bool ok() const { return _flags != 0; }

private:
    Uint32 _flags = 0;
};

} // namespace platform
