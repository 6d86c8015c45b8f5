#pragma once
// Base of the collision shapes an entity can carry; a plain Mask stands for its
// owner's rectangle (every entity owns one as its HITBOX).
//
// Pairwise tests are found by class name: each mask points at a table from the
// class name of another kind to the test it runs against a mask of that kind.
// collide() looks the other's kind up in this mask's table, then this kind up
// in the other's, so each pair needs a test on one side only.
//
// A kind registers its tests once per class and installs them in its
// constructor:
//
//     Hitbox::Hitbox(...) {
//         static const CheckTable table = extendChecks({
//             {std::string(Hitbox::staticClassName()),
//              [](Mask& self, Mask& other) { return static_cast<Hitbox&>(self).collideHitbox(other); }},
//         });
//         setChecks(table);
//     }
//
// Masks are shared objects (std::shared_ptr); `parent` is a borrowed link to
// the owning entity, which holds the mask.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "engine/Object.hpp"
#include "engine/math/Projection.hpp"
#include "engine/math/Vector.hpp"

namespace platform {
class Graphics;
}

namespace engine {

class Entity;

class Mask : public Object {
    EF_CLASS(Mask, "engine.Mask")
public:
    // A test of `self` (a mask of the table's kind) against `other`.
    using Check = std::function<bool(Mask& self, Mask& other)>;
    using CheckTable = std::map<std::string, Check, std::less<>>;

    // Class name of the mask-list kind, which every table answers through
    // collideMasklist.
    static constexpr std::string_view MASKLIST_CLASS = "engine.masks.Masklist";

    Mask();
    ~Mask() override = default;

    // The owning entity; set by assignTo.
    Entity* parent = nullptr;
    // The mask list that holds this mask, written by that list.
    Mask* list = nullptr;

    // Projects the owner's rectangle, relative to the owner's position, onto `axis`.
    virtual void project(const math::Vector& axis, math::Projection& projection) const;
    // Brings the shape up to date after a change of owner or geometry; empty here.
    virtual void update() {}
    // Draws the shape for the debug console; empty here.
    virtual void debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) {}
    // Sets the owner; runs update() unless the owner is null.
    virtual void assignTo(Entity* owner);
    // Test against a mask list: the list tests its members against this mask.
    virtual bool collideMasklist(Mask& other);
    // Test against a plain mask: the two owners' boxes overlap strictly;
    // false when the other has no owner.
    virtual bool collideMask(Mask& other);
    // Whether this mask collides with `mask`, through the first test found;
    // false when neither kind has one for the other. Throws std::logic_error
    // "Mask must be attached to a parent Entity" when this mask has no owner.
    virtual bool collide(Mask& mask);

    const PropertyTable& propertyTable() const override;

protected:
    // The base table (plain masks and mask lists) plus the given entries.
    static CheckTable extendChecks(std::initializer_list<CheckTable::value_type> own);
    // Installs the kind's table; it must live as long as the mask (a static).
    void setChecks(const CheckTable& table) { _check = &table; }
    const CheckTable& checks() const { return *_check; }

private:
    static const CheckTable& baseChecks();
    const CheckTable* _check;
};

} // namespace engine
