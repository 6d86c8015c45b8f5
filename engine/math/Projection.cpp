#include "engine/math/Projection.hpp"

#include <charconv>

namespace engine::math {

namespace {
std::string number(double v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}
} // namespace

std::string Projection::toString() const { return "[ " + number(min) + ", " + number(max) + " ]"; }

} // namespace engine::math
