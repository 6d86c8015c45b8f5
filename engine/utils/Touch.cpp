#include "engine/utils/Touch.hpp"

#include "engine/Core.hpp"

namespace engine {

void Touch::update() { _time += Core::elapsed; }

double Touch::get_sceneX() const { return x + Core::camera->x; }

double Touch::get_sceneY() const { return y + Core::camera->y; }

} // namespace engine
