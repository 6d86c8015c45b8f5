#include "engine/utils/Touch.hpp"

#include "engine/HXP.hpp"

namespace engine {

void Touch::update() { _time += HXP::elapsed; }

double Touch::get_sceneX() const { return x + HXP::camera->x; }

double Touch::get_sceneY() const { return y + HXP::camera->y; }

} // namespace engine
