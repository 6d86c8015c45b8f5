/*
 * Adds the side's label, CollisionSide, as a writable named property on top of VectorModel's own.
 */
#include "game/play/LineSideModel.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

const engine::PropertyTable& LineSideModel::propertyTable() const {
    static const engine::PropertyTable table(VectorModel::propertyTable(), {
        engine::valueField("CollisionSide", &LineSideModel::CollisionSide),
    });
    return table;
}

} // namespace game
