/*
 * Implements the base game entity. The constructor builds a first selection frame, and
 * set_IsKeySelected attaches or detaches that frame to match the flag. hasGraphic and
 * removeGraphic look inside a Graphiclist when the graphic is one. Event calls go to the member
 * dispatcher Events. The property table lists the dispatcher, the identity strings and the
 * selection state by name, and routes IsKeySelected through its setter so the frame follows writes
 * made by name.
 */
#include "game/foundation/CustomEntity.hpp"

#include "engine/PropertyTable.hpp"
#include "engine/graphics/Graphiclist.hpp"
#include "game/foundation/HelperMethods.hpp"

#include <algorithm>

namespace game {

CustomEntity::CustomEntity(double x, double y, std::shared_ptr<engine::Graphic> graphic,
                           std::shared_ptr<engine::Mask> mask)
    : engine::Entity(x, y, std::move(graphic), std::move(mask)) {
    // Built from the size at construction time, so set_IsKeySelected checks the size again and
    // remakes the frame once width, height or spacing differ.
    SelectedBox = makeFrame();
}

CustomEntity::~CustomEntity() = default;

std::shared_ptr<engine::graphics::Image> CustomEntity::makeFrame() const {
    // The frame grows by the spacing on both axes. For example, a 32 by 32 entity with spacing 4
    // gets a 36 by 36 frame, which set_IsKeySelected places at -2,-2 so it overhangs evenly.
    return HelperMethods::createBoxGraphic(width + SelectedBoxSpacing, height + SelectedBoxSpacing, 0xFFFFFF, 0, 5, 0);
}

bool CustomEntity::hasGraphic(const std::shared_ptr<engine::Graphic>& g) const {
    const auto& graphic = get_graphic();
    if (!graphic) return false;
    // A Graphiclist is searched by pointer identity among its children; any other graphic matches
    // only if it is g itself.
    if (auto list = std::dynamic_pointer_cast<engine::graphics::Graphiclist>(graphic)) {
        const auto& children = list->get_children();
        return std::find(children.begin(), children.end(), g) != children.end();
    }
    return graphic == g;
}

std::shared_ptr<engine::Graphic> CustomEntity::removeGraphic(const std::shared_ptr<engine::Graphic>& g) {
    const auto& graphic = get_graphic();
    if (!graphic) return g;
    // Does nothing when g is neither a child nor the graphic itself.
    if (auto list = std::dynamic_pointer_cast<engine::graphics::Graphiclist>(graphic)) list->remove(g);
    else if (graphic == g) set_graphic(nullptr);
    return g;
}

bool CustomEntity::set_IsKeySelected(bool value) {
    // The current frame is kept only while its size still equals width and height plus the
    // spacing.
    bool reuse = SelectedBox && SelectedBox->get_width() == width + SelectedBoxSpacing &&
                 SelectedBox->get_height() == height + SelectedBoxSpacing;
    if (!reuse) {
        // The old frame is detached before it is replaced; otherwise it would stay drawn beside
        // the new one.
        if (SelectedBox && hasGraphic(SelectedBox)) removeGraphic(SelectedBox);
        SelectedBox = makeFrame();
        if (SelectedBox) {
            SelectedBox->x = -SelectedBoxSpacing / 2.0;
            SelectedBox->y = -SelectedBoxSpacing / 2.0;
        }
    }
    // Without a size there is no frame to show; the flag still follows the value.
    if (SelectedBox) {
        if (value && !hasGraphic(SelectedBox)) addGraphic(SelectedBox);
        else if (!value && hasGraphic(SelectedBox)) removeGraphic(SelectedBox);
    }
    _IsKeySelected = value;
    return value;
}

void CustomEntity::OnEnterPressed() {
    platform::Event event(ENTER);
    dispatchEvent(event);
}

const engine::PropertyTable& CustomEntity::propertyTable() const {
    static const engine::PropertyTable table(engine::Entity::propertyTable(), {
        [] {
            // The entity's own dispatcher, borrowed.
            engine::PropertyTable::Property p{"Events", {}, {}, {}, {}};
            p.getValue = [](const engine::Object& o) -> engine::FieldValue {
                // Hands out a mutable pointer to the member dispatcher, even through a const
                // object. It is valid only while the entity lives, and there is no setter.
                return const_cast<platform::EventDispatcher*>(&static_cast<const CustomEntity&>(o).Events);
            };
            return p;
        }(),
        engine::valueField("ObjectType", &CustomEntity::ObjectType),
        engine::valueField("Id", &CustomEntity::Id),
        engine::valueField("listeners", &CustomEntity::listeners),
        engine::field("rolledOver", &CustomEntity::rolledOver),
        engine::field("InArea", &CustomEntity::InArea),
        // Kept in step with the graphic list by IsKeySelected.
        engine::valueReadOnlyField("SelectedBox", &CustomEntity::SelectedBox),
        engine::field("SelectedBoxSpacing", &CustomEntity::SelectedBoxSpacing),
        engine::field("_IsKeySelected", &CustomEntity::_IsKeySelected),
        engine::property("IsKeySelected", &CustomEntity::get_IsKeySelected, &CustomEntity::set_IsKeySelected),
    });
    return table;
}

} // namespace game
