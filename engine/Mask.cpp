#include "engine/Mask.hpp"

#include <limits>
#include <stdexcept>

#include "engine/Entity.hpp"
#include "engine/FieldArguments.hpp"
#include "engine/PropertyTable.hpp"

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

// The owner and the holding list are read only: the entity's mask setter and the
// list's add keep both ends of those links. "_class" is the class name the other
// masks find their tests by; "_check" gives the tests of this mask by the other
// kind's class name, each a function of the other mask answering 1 or 0 (called
// after this mask is gone, it throws).
const PropertyTable& Mask::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        valueReadOnlyField("parent", &Mask::parent),
        valueReadOnlyField("list", &Mask::list),
        computed<Mask>("_class", [](const Mask& m) { return std::string(m.className()); }),
        computed<Mask>("_check", [](const Mask& m) {
            FieldMap tests;
            auto* self = const_cast<Mask*>(&m);
            const std::weak_ptr<const void> alive = m.lifetime();
            for (const auto& [kind, check] : m.checks()) {
                tests.entries.emplace(kind, namedFunction(kind, 1, [self, alive, check](const FieldArguments& a) {
                    if (alive.expired()) throw std::logic_error("_check: the mask no longer exists");
                    return check(*self, *a.object<Mask>(0)) ? 1.0 : 0.0;
                }));
            }
            return tests;
        }),
    });
    return table;
}

} // namespace engine
