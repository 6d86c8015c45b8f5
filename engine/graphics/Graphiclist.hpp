#pragma once
// A graphic standing for an ordered list of child graphics: updated, drawn
// and destroyed as one, passing each call on in list order. All children
// share one draw path, taken from the first child added to the empty list.
// A child is drawn at the list's point plus the list's offset, with the
// list's scroll factors multiplied into the camera.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Graphic.hpp"

namespace engine::graphics {

class Graphiclist : public Graphic {
    EF_CLASS(Graphiclist, "engine.graphics.Graphiclist")
public:
    explicit Graphiclist(const std::vector<std::shared_ptr<Graphic>>& graphics = {});

    // Null adds nothing. Throws std::invalid_argument("Can't add graphic
    // objects with different render methods.") for a child of the other path.
    std::shared_ptr<Graphic> add(std::shared_ptr<Graphic> graphic);
    // Removes every occurrence.
    std::shared_ptr<Graphic> remove(const std::shared_ptr<Graphic>& graphic);
    // The index wraps around the count, keeping its sign (-1 removes nothing).
    void removeAt(int index = 0);
    void removeAll();
    void updateCheck();

    void update() override;
    void destroy() override;
    void renderAtlas(int layer, const platform::Point& point, const platform::Point& camera) override;
    void render(platform::BitmapData& target, const platform::Point& point, const platform::Point& camera) override;
    void renderList(const std::function<void(Graphic&)>& fn, const platform::Point& point,
                    const platform::Point& camera);

    int get_count() const { return _count; }
    const std::vector<std::shared_ptr<Graphic>>& get_children() const { return _graphics; }

    const PropertyTable& propertyTable() const override;

private:
    // Whether `graphic` is `list` or a list that holds it at some depth.
    static bool holds(const Graphic& graphic, const Graphiclist& list);
    template <class Draw> void walk(const platform::Point& point, const platform::Point& camera, Draw draw);

    std::vector<std::shared_ptr<Graphic>> _graphics;
    std::vector<std::shared_ptr<Graphic>> _temp;
    int _count = 0;
    platform::Point _camera;
};

} // namespace engine::graphics
