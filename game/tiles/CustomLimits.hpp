#pragma once
// A rectangle of map cells (inclusive column and row bounds) for grid scans; its
// bounds are members by name.

#include <cstdint>

#include "engine/Object.hpp"

namespace game {

struct CustomLimits : engine::Object {
    EF_CLASS(CustomLimits, "game.tiles.CustomLimits")
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
    std::int32_t Right = 0;
    std::int32_t Left = 0;

    CustomLimits() = default;
    CustomLimits(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top)
        : Top(top), Bottom(bottom), Right(right), Left(left) {}

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
