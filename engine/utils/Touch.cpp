#include "engine/utils/Touch.hpp"

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"

namespace engine {

void Touch::update() { _time += Core::elapsed; }

double Touch::get_sceneX() const { return x + Core::camera->x; }

double Touch::get_sceneY() const { return y + Core::camera->y; }


// The position is a plain store; the identifier and the time are the input's (set
// when the touch begins and advanced each step).
const PropertyTable& Touch::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        readOnly("id", &Touch::id),
        field("x", &Touch::x),
        field("y", &Touch::y),
        readOnly("time", &Touch::time),
        readOnly("sceneX", &Touch::get_sceneX),
        readOnly("sceneY", &Touch::get_sceneY),
        readOnly("pressed", &Touch::get_pressed),
    });
    return table;
}
} // namespace engine
