#pragma once
// The rectangle mask: an axis-aligned box at an integer offset from its
// owner's position, with an integer size (pixels). Base of every other mask
// kind of the engine, which inherit its box, accessors and update rule.
//
// Attached to an entity, update() makes the entity's hit box equal to the
// mask's box (originX = -x, originY = -y, width, height). In a mask list the
// list's bounds reach the entity instead: a setter then updates the list.
//
// Positions are the owners' x and y as their getters return them (camera
// added when the owner follows the camera). Boxes that only share an edge do
// not collide. Sizes are not validated.

#include <string_view>

#include "engine/Mask.hpp"
#include "engine/PropertyTable.hpp"
#include "platform/Rectangle.hpp"

namespace engine::masks {

class Hitbox : public Mask {
    EF_CLASS(Hitbox, "engine.masks.Hitbox")
public:
    // Does not run update(); attaching does.
    explicit Hitbox(int width = 1, int height = 1, int x = 0, int y = 0);

    // Copies the box into the owner's hit box, then updates the holding
    // list; nothing without an owner.
    void update() override;
    // Against a plain mask (its owner's hit box); false when it has no owner.
    bool collideMask(Mask& other) override;

    // Setters: a value equal to the current one changes nothing; otherwise it
    // is stored and the holding list (or, in none, this mask) is updated.
    virtual int set_height(int value);
    virtual int get_height() const { return _height; }
    virtual int set_width(int value);
    virtual int get_width() const { return _width; }
    // Offset of the box's top-left corner from the owner's position.
    virtual int set_y(int value);
    virtual int get_y() const { return _y; }
    virtual int set_x(int value);
    virtual int get_x() const { return _x; }
    // Strict overlap of the two boxes; a missing owner counts as (0, 0).
    virtual bool collideHitbox(Hitbox& other);

    const PropertyTable& propertyTable() const override;

protected:
    // The owner's position as read, (0, 0) without an owner.
    static double ownerX(const Mask& mask);
    static double ownerY(const Mask& mask);
    // The hit box of a plain mask's owner in world pixels; false (and `box`
    // untouched) when the mask has no owner.
    static bool ownerBox(const Mask& plain, platform::Rectangle& box);
    // A rectangle mask's own box in world pixels (its offset alone without
    // an owner).
    static platform::Rectangle boxOf(const Hitbox& mask);
    // One of the box members of this class's table (`width`, `height`, `x`, `y`
    // or their stored forms `_width`, ...) read as here, with no write: for a
    // kind whose box is derived from its shape, where a write by name is
    // "Invalid field:" and changes nothing.
    PropertyTable::Property derivedBox(std::string_view name) const;

    // A table entry keyed by Other's class name that runs `test` through
    // the virtual table. The dispatcher only hands it a mask of that name.
    template <class Self, class Other>
    static CheckTable::value_type check(bool (Self::*test)(Other&)) {
        return {std::string(Other::staticClassName()), [test](Mask& self, Mask& other) {
                    return (static_cast<Self&>(self).*test)(static_cast<Other&>(other));
                }};
    }

    int _width;
    int _height;
    int _x;
    int _y;

private:
    int store(int& member, int value);
};

} // namespace engine::masks
