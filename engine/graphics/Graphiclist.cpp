/*
 * Keeps an ordered list of child graphics that share one draw path, and passes update, destroy and
 * the three render calls on to them in list order. The list's blit flag comes from the first child
 * put into an empty list, and add refuses any later child whose flag differs. The render calls all
 * go through walk, which fills the shared _point and _camera for each visible child before handing
 * it to the draw callable.
 */
#include "engine/graphics/Graphiclist.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/PropertyTable.hpp"

namespace engine::graphics {

// Goes through add, so null entries are skipped and the first child of the other draw path throws.
Graphiclist::Graphiclist(const std::vector<std::shared_ptr<Graphic>>& graphics) {
    for (const auto& g : graphics) add(g);
}

std::shared_ptr<Graphic> Graphiclist::add(std::shared_ptr<Graphic> graphic) {
    if (!graphic) return nullptr;
    // The count decides emptiness, so after removeAll or removing the last child the next add sets
    // the path afresh.
    if (_count == 0) blit = graphic->get_blit();
    else if (graphic->get_blit() != blit)
        throw std::invalid_argument("Can't add graphic objects with different render methods.");
    _graphics.push_back(graphic);
    ++_count;
    // Only raises active; updateCheck and removeAll are what lower it.
    if (!active) active = graphic->active;
    return graphic;
}

std::shared_ptr<Graphic> Graphiclist::remove(const std::shared_ptr<Graphic>& graphic) {
    if (std::find(_graphics.begin(), _graphics.end(), graphic) == _graphics.end()) return graphic;
    _temp.clear();
    for (const auto& g : _graphics) {
        // add allows duplicates, so each match lowers the count: a child added twice drops it by
        // two.
        if (g == graphic) --_count;
        else _temp.push_back(g);
    }
    // The rebuilt vector becomes the list and the old one becomes the spare, cleared on the next
    // remove.
    std::swap(_graphics, _temp);
    updateCheck();
    return graphic;
}

void Graphiclist::removeAt(int index) {
    if (_graphics.empty()) return;
    // The remainder keeps the index's sign: with three children 4 picks index 1, -3 gives 0 and
    // picks the first, and -1 stays -1 and is refused below.
    index %= static_cast<int>(_graphics.size());
    if (index >= 0 && index < static_cast<int>(_graphics.size())) {
        const auto child = _graphics[static_cast<std::size_t>(index)];
        // Removes every occurrence of that child, not only the one at the index.
        remove(child);
    }
    updateCheck();
}

void Graphiclist::removeAll() {
    _graphics.clear();
    _temp.clear();
    _count = 0;
    active = false;
}

void Graphiclist::updateCheck() {
    active = std::any_of(_graphics.begin(), _graphics.end(), [](const auto& g) { return g->active; });
}

void Graphiclist::update() {
    // The list's own active flag is not consulted here.
    for (const auto& g : _graphics)
        if (g->active) g->update();
}

void Graphiclist::destroy() {
    for (const auto& g : _graphics) g->destroy();
}

template <class Draw>
void Graphiclist::walk(const platform::Point& point, const platform::Point& camera, Draw draw) {
    const platform::Point at(point.x + x, point.y + y);
    // Camera (100,50) with scrollX 0.5 and scrollY 1 gives (50,50) for every child.
    const platform::Point cam(camera.x * scrollX, camera.y * scrollY);
    // Size is read again on each pass, so children appended while drawing are drawn in this walk
    // too.
    for (std::size_t i = 0; i < _graphics.size(); ++i) {
        // Hold the child: drawing may change the list.
        const std::shared_ptr<Graphic> g = _graphics[i];
        if (!g->get_visible()) continue;
        if (g->relative) _point = at;
        else _point.setTo(0, 0);
        // Rewritten for each child because the child receives _camera by reference.
        _camera = cam;
        draw(*g);
    }
}

void Graphiclist::renderAtlas(int layer, const platform::Point& point, const platform::Point& camera) {
    walk(point, camera, [&](Graphic& g) { g.renderAtlas(layer, _point, _camera); });
}

void Graphiclist::render(platform::BitmapData& target, const platform::Point& point, const platform::Point& camera) {
    walk(point, camera, [&](Graphic& g) { g.render(target, _point, _camera); });
}

void Graphiclist::renderList(const std::function<void(Graphic&)>& fn, const platform::Point& point,
                             const platform::Point& camera) {
    walk(point, camera, [&](Graphic& g) { fn(g); });
}

bool Graphiclist::holds(const Graphic& graphic, const Graphiclist& list) {
    // Compares addresses, so a list counts as holding itself.
    if (&graphic == &list) return true;
    const auto* inner = dynamic_cast<const Graphiclist*>(&graphic);
    if (!inner) return false;
    return std::any_of(inner->_graphics.begin(), inner->_graphics.end(),
                       [&list](const auto& child) { return child && holds(*child, list); });
}

const PropertyTable& Graphiclist::propertyTable() const {
    static const PropertyTable table(Graphic::propertyTable(), {
        readOnly("count", &Graphiclist::get_count),
        valueReadOnly("children", &Graphiclist::get_children),
        // The children written replace the list's as removeAll and an add of each would
        // (the count, the draw path and `active` follow); a list with a null child, with
        // children of both draw paths, or holding this list (at any depth, which would
        // draw it without end) is refused whole. The spare list and the count are read
        // only: add and remove keep them. The camera point is scratch, filled per render.
        computed<Graphiclist>(
            "_graphics", [](const Graphiclist& l) { return l._graphics; },
            [](Graphiclist& l, const std::vector<std::shared_ptr<Graphic>>& children) {
                // Every child is checked before anything changes, so a refused list leaves the old
                // children in place; an empty vector never reaches front() and just empties the
                // list.
                for (const auto& child : children)
                    if (!child || child->get_blit() != children.front()->get_blit() || holds(*child, l))
                        property_detail::invalidValue("_graphics");
                l.removeAll();
                for (const auto& child : children) l.add(child);
            }),
        valueReadOnlyField("_temp", &Graphiclist::_temp),
        readOnlyField("_count", &Graphiclist::_count),
        valueField("_camera", &Graphiclist::_camera),
    });
    return table;
}

} // namespace engine::graphics
