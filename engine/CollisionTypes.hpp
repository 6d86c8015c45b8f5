#pragma once
// One collision type or a list of them, as passed to Entity::collideTypes and
// the solid types of the move functions. Empty means none.

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

struct CollisionTypes {
    std::vector<std::string> types;

    CollisionTypes() = default;
    CollisionTypes(const char* type) : types{type} {}
    CollisionTypes(std::string type) : types{std::move(type)} {}
    CollisionTypes(std::initializer_list<std::string> list) : types(list) {}
    CollisionTypes(std::vector<std::string> list) : types(std::move(list)) {}

    bool empty() const { return types.empty(); }
};

} // namespace engine
