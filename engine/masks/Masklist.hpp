#pragma once
// Several masks acting as one: the list collides with whatever any member
// collides with. Members are rectangle masks or kinds derived from them
// (other lists included); the list shares them (std::shared_ptr), gives them
// its owner and is their only writer of `list`.
//
// The list's own box is the bounding box of its members' boxes and of the
// owner's position (the bounds start at 0, 0), recomputed by update() and
// copied into the owner's hit box.

#include <memory>
#include <vector>

#include "engine/PropertyTable.hpp"
#include "engine/masks/Hitbox.hpp"

namespace engine::masks {

class Masklist : public Hitbox {
    EF_CLASS(Masklist, "engine.masks.Masklist")
public:
    // Adds each mask in order (see add()).
    explicit Masklist(std::vector<std::shared_ptr<Mask>> masks = {});
    // Members that still point at this list forget it.
    ~Masklist() override;
    Masklist(const Masklist&) = delete;
    Masklist& operator=(const Masklist&) = delete;

    // Recomputes the bounds from the members, then copies them into the
    // owner as a rectangle does. Throws std::logic_error "Invalid Cast" when
    // a member is not a rectangle mask or a kind derived from one.
    void update() override;
    // Calls each member's debugDraw in order.
    void debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) override;
    // Assigns every member to the owner, then the list itself.
    void assignTo(Entity* owner) override;
    // Every member of this list against every member of `other` (a list). Also
    // reachable by name, as a function value bound to this list.
    bool collideMasklist(Mask& other) override;
    // True at the first member, in order, whose collide(mask) is true. The
    // list needs no owner; each member needs its own (add gives it).
    bool collide(Mask& mask) override;

    int get_count() const { return _count; }
    // The member at index modulo the count; null for a negative position or
    // an empty list.
    std::shared_ptr<Mask> getMask(int index = 0) const;
    // Removes every member (their `list` is cleared, their owner kept).
    void removeAll();
    // Removes the member at index modulo the count; a negative position
    // removes nothing. The member's `list` is cleared, its owner kept.
    void removeAt(int index = 0);
    // Removes every occurrence of `mask`, clearing its list and owner; a mask
    // that is not a member changes nothing. Returns `mask`.
    std::shared_ptr<Mask> remove(const std::shared_ptr<Mask>& mask);
    // Appends `mask`, gives it this list and the list's owner, and updates
    // the bounds. Throws std::invalid_argument for a null mask, for a mask
    // that is not a rectangle kind ("Invalid Cast") and for this list or a
    // list that holds it (which would make update() recurse without end);
    // the list is unchanged then. Returns `mask`.
    std::shared_ptr<Mask> add(std::shared_ptr<Mask> mask);

    const PropertyTable& propertyTable() const override;

private:
    static PropertyTable::Property collideMasklistByName();
    // Why add() refuses `mask`, or null when it takes it.
    const char* refusal(const Mask* mask) const;

    std::vector<std::shared_ptr<Mask>> _masks;
    std::vector<std::shared_ptr<Mask>> _temp; // spare array while removing; empty between operations
    int _count = 0;
};

} // namespace engine::masks
