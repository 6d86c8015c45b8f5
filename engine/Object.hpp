#pragma once
// Root of the engine's addressable objects: every engine and game class has a
// stable class name and lets its members be read and written by name.
//
// Class names: register a class with EF_CLASS(Class, "full.name") at the top of
// its body. The name keys the scene's class counts and recycle pools (Scene),
// an entity's `_class` and the masks' test tables; it never changes between
// runs or builds.
//
// Members by name: a class exposes its members through a PropertyTable built
// once per class; see PropertyTable.hpp for how to register them. Numeric
// members (Float, Int and Bool, the latter as 0 and 1) are read and written as
// numbers with getField()/setField(), which the tweens use; every member,
// numeric, String, object, record, list, map or function, is read and written as a
// FieldValue (FieldValue.hpp) with getValue()/setValue(). Reading runs the
// member's getter; a name the class does not declare, or declares write-only,
// reads as 0 (getField) or null (getValue). Writing runs the
// setter and throws std::invalid_argument("Invalid field:" + name) for a name
// the class does not declare (or declares read-only), and
// std::invalid_argument("Invalid value for field:" + name) for a value of the
// wrong kind (a String for a number, a Mask for a Graphic).

#include <memory>
#include <string>
#include <string_view>

#include "engine/FieldValue.hpp"

namespace engine {

class PropertyTable;

class Object {
public:
    Object() = default;
    // A copy is another object, with a lifetime of its own (see lifetime()).
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    static constexpr std::string_view staticClassName() { return "engine.Object"; }
    virtual std::string_view className() const { return staticClassName(); }

    // The table of the object's class; the root's is empty.
    virtual const PropertyTable& propertyTable() const;

    double getField(std::string_view name) const;
    void setField(std::string_view name, double value);
    FieldValue getValue(std::string_view name) const;
    void setValue(std::string_view name, const FieldValue& value);
    // Whether the class declares the name (readable, maybe read-only).
    bool hasField(std::string_view name) const;

    // A token that expires when this object is destroyed, for whoever borrows the
    // object by plain pointer and may outlive it (the tweens of members by name):
    // keep it as a weak pointer and test it before each use.
    std::weak_ptr<const void> lifetime() const;

private:
    mutable std::shared_ptr<const void> _lifetime; // made at the first lifetime()
};

} // namespace engine

// Registers the class's full name. Put it first in the class body; it leaves
// the access at public. `ClassSelf` lets templates check that a class did
// register (Scene::create refuses one that inherited its base's name).
#define EF_CLASS(Class, fullName)                                                        \
public:                                                                                  \
    using ClassSelf = Class;                                                             \
    static constexpr std::string_view staticClassName() { return fullName; }            \
    std::string_view className() const override { return staticClassName(); }
