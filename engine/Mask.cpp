#include "engine/Mask.hpp"

#include <limits>
#include <stdexcept>

#include "engine/Entity.hpp"

namespace engine {

const Mask::CheckTable& Mask::baseChecks() {
    static const CheckTable table{
        {std::string(Mask::staticClassName()), [](Mask& self, Mask& other) { return self.collideMask(other); }},
        {std::string(MASKLIST_CLASS), [](Mask& self, Mask& other) { return self.collideMasklist(other); }},
    };
    return table;
}

Mask::CheckTable Mask::extendChecks(std::initializer_list<CheckTable::value_type> own) {
    CheckTable table = baseChecks();
    for (const auto& entry : own) table.insert_or_assign(entry.first, entry.second);
    return table;
}

Mask::Mask() : _check(&baseChecks()) {}

void Mask::assignTo(Entity* owner) {
    parent = owner;
    if (owner) update();
}

bool Mask::collide(Mask& mask) {
    if (!parent) throw std::logic_error("Mask must be attached to a parent Entity");
    if (auto it = _check->find(mask.className()); it != _check->end()) return it->second(*this, mask);
    if (auto it = mask._check->find(className()); it != mask._check->end()) return it->second(mask, *this);
    return false;
}

bool Mask::collideMask(Mask& other) {
    if (!parent || !other.parent) return false;
    const Entity& a = *parent;
    const Entity& b = *other.parent;
    return b.get_left() < a.get_right() && b.get_top() < a.get_bottom() && b.get_right() > a.get_left() &&
           b.get_bottom() > a.get_top();
}

bool Mask::collideMasklist(Mask& other) { return other.collide(*this); }

void Mask::project(const math::Vector& axis, math::Projection& projection) const {
    const double w = parent ? parent->width : 0;
    const double h = parent ? parent->height : 0;
    const double ox = parent ? parent->originX : 0;
    const double oy = parent ? parent->originY : 0;
    const double corners[4][2] = {{-ox, -oy}, {w - ox, -oy}, {-ox, h - oy}, {w - ox, h - oy}};
    projection.min = std::numeric_limits<double>::infinity();
    projection.max = -std::numeric_limits<double>::infinity();
    for (const auto& c : corners) {
        const double d = c[0] * axis.x + c[1] * axis.y;
        if (d < projection.min) projection.min = d;
        if (d > projection.max) projection.max = d;
    }
}

} // namespace engine
