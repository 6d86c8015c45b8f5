#pragma once
// How the engine draws, chosen once when the engine is made: BUFFER blits
// every graphic into the screen bitmap Core::buffer; HARDWARE appends tiles to
// atlas batches drawn onto each scene's sprite.

#include <string>

namespace engine {

enum class RenderMode { BUFFER, HARDWARE };

inline std::string toString(RenderMode mode) {
    return mode == RenderMode::BUFFER ? "RenderMode.BUFFER" : "RenderMode.HARDWARE";
}

} // namespace engine
