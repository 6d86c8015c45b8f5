/*
 * Registers Graphic's members by name on top of Object's table; visible goes through the virtual
 * getter and setter, and blit is read-only.
 */
#include "engine/Graphic.hpp"

#include "engine/PropertyTable.hpp"

namespace engine {

// Because this runs during construction, it calls Graphic's own set_visible, never a kind's
// override.
Graphic::Graphic() { set_visible(true); }

const PropertyTable& Graphic::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        field("active", &Graphic::active),
        property("visible", &Graphic::get_visible, &Graphic::set_visible),
        field("x", &Graphic::x),
        field("y", &Graphic::y),
        field("scrollX", &Graphic::scrollX),
        field("scrollY", &Graphic::scrollY),
        field("relative", &Graphic::relative),
        readOnly("blit", &Graphic::get_blit),
        valueField("_point", &Graphic::_point),
    });
    return table;
}

} // namespace engine
