/*
 * Gives a projection its text form and its by-name table, which lists "max" before "min" on top of
 * the base object's entries.
 */
#include "engine/math/Projection.hpp"

#include <charconv>

#include "engine/PropertyTable.hpp"

namespace engine::math {

namespace {
std::string number(double v) {
    char buffer[32];
    // Without a format argument, to_chars writes the shortest decimal form that reads back as the
    // same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}
} // namespace

std::string Projection::toString() const { return "[ " + number(min) + ", " + number(max) + " ]"; }

const PropertyTable& Projection::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        field("max", &Projection::max),
        field("min", &Projection::min),
    });
    return table;
}

} // namespace engine::math
