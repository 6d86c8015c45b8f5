/*
 * Implements the rectangle mask: owner-relative boxes, setters that push each change outward,
 * strict-overlap tests and the table of members by name. A setter stores the value and then
 * refreshes either the holding list, which recomputes its bounds and passes them to the owner, or
 * the owner directly through update().
 */
#include "engine/masks/Hitbox.hpp"

#include "engine/Entity.hpp"

namespace engine::masks {

Hitbox::Hitbox(int width, int height, int x, int y) : _width(width), _height(height), _x(x), _y(y) {
    // The check table is a function-local static, built once at the first construction and shared
    // by every Hitbox. It adds collideHitbox under the Hitbox class name.
    static const CheckTable table = extendChecks({check(&Hitbox::collideHitbox)});
    setChecks(table);
}

double Hitbox::ownerX(const Mask& mask) { return mask.parent ? mask.parent->get_x() : 0; }
double Hitbox::ownerY(const Mask& mask) { return mask.parent ? mask.parent->get_y() : 0; }

bool Hitbox::ownerBox(const Mask& plain, platform::Rectangle& box) {
    if (!plain.parent) return false;
    const Entity& o = *plain.parent;
    // Example: an owner at (100, 50) with origin (8, 4) and size 16 x 8 gives the box (92, 46, 16,
    // 8).
    box.setTo(o.get_x() - o.originX, o.get_y() - o.originY, o.width, o.height);
    return true;
}

platform::Rectangle Hitbox::boxOf(const Hitbox& mask) {
    return platform::Rectangle(ownerX(mask) + mask.get_x(), ownerY(mask) + mask.get_y(), mask.get_width(),
                               mask.get_height());
}

int Hitbox::store(int& member, int value) {
    // An unchanged value returns early, so no update runs. The list takes precedence over the
    // owner, because the list's bounds are what reach the entity.
    if (value == member) return member;
    member = value;
    if (list)
        list->update();
    else if (parent)
        update();
    return member;
}

int Hitbox::set_height(int value) { return store(_height, value); }
int Hitbox::set_width(int value) { return store(_width, value); }
int Hitbox::set_y(int value) { return store(_y, value); }
int Hitbox::set_x(int value) { return store(_x, value); }

void Hitbox::update() {
    if (!parent) return;
    // The origin is the negated offset. An offset of -8 gives originX 8, so the owner's hit box
    // starts at x - 8, the same left edge that boxOf computes.
    parent->originX = -_x;
    parent->originY = -_y;
    parent->width = _width;
    parent->height = _height;
    // When update() is called directly on a member of a list, the list still recomputes its bounds
    // afterwards.
    if (list) list->update();
}

namespace {
// Strict overlap: boxes that only share an edge do not collide.
bool overlapStrictly(const platform::Rectangle& a, const platform::Rectangle& b) {
    // Example: a box at x 0 with width 10 and one at x 10 fail the test 10 > 10, so they do not
    // collide.
    return a.x + a.width > b.x && a.y + a.height > b.y && a.x < b.x + b.width && a.y < b.y + b.height;
}
} // namespace

bool Hitbox::collideHitbox(Hitbox& other) { return overlapStrictly(boxOf(*this), boxOf(other)); }

bool Hitbox::collideMask(Mask& other) {
    platform::Rectangle box;
    return ownerBox(other, box) && overlapStrictly(boxOf(*this), box);
}

PropertyTable::Property Hitbox::derivedBox(std::string_view name) const {
    // This reads Hitbox's own table, not the table of the derived class. `name` must be one of the
    // eight box names there, because the result of find is dereferenced unchecked.
    PropertyTable::Property box = *Hitbox::propertyTable().find(name);
    box.set = nullptr;
    return box;
}

const PropertyTable& Hitbox::propertyTable() const {
    // width through y use the virtual getters and setters, so a derived kind's overrides apply.
    // The underscore forms read the stored members directly.
    static const PropertyTable table(Mask::propertyTable(), {
        property("width", &Hitbox::get_width, &Hitbox::set_width),
        property("height", &Hitbox::get_height, &Hitbox::set_height),
        property("x", &Hitbox::get_x, &Hitbox::set_x),
        property("y", &Hitbox::get_y, &Hitbox::set_y),
        // The stored box (a circle's x and y: its centre), written through the setters.
        computed<Hitbox>("_width", [](const Hitbox& h) { return h._width; },
                         [](Hitbox& h, int v) { h.set_width(v); }),
        computed<Hitbox>("_height", [](const Hitbox& h) { return h._height; },
                         [](Hitbox& h, int v) { h.set_height(v); }),
        computed<Hitbox>("_x", [](const Hitbox& h) { return h._x; }, [](Hitbox& h, int v) { h.set_x(v); }),
        computed<Hitbox>("_y", [](const Hitbox& h) { return h._y; }, [](Hitbox& h, int v) { h.set_y(v); }),
    });
    return table;
}

} // namespace engine::masks
