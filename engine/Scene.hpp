#pragma once
// The engine's container of entities. A scene keeps its entities in several
// intrusive lists at once: one update list (newest first), one render list per
// layer, one list per collision type, a count per class, a name registry and
// a recycle pool per class.
//
// Deferred membership: add(), remove() and recycle() only queue. The queues
// are applied by updateLists(), which the engine calls at the start of each
// step (removals, additions, recyclings) and at its end (removals and
// recyclings only: an entity added during a step's update joins at the start
// of the next step). Between those points no list changes, so the update walk,
// the render walk and the queries never see a change under them.
//
// Ownership in the engine's object model (the one statement of it):
// - Entities, tweens, graphics and masks are shared objects, made with
//   std::make_shared.
// - A scene owns an entity from the moment it applies the addition until it
//   applies the removal; it also holds every entity waiting in its queues and
//   every entity in its recycle pools. Other holders (the game object that
//   made an entity and re-adds it later) share that ownership.
// - A tweener (entity, scene or Core::tweener) holds every tween in its list;
//   removeTween hands that reference back.
// - An entity holds its graphic, its mask and its HITBOX; a graphic may be
//   shared by several entities; a mask's `parent` is a borrowed back link.
// - The links of the intrusive lists (IntrusiveList) never own; the owners keep
//   their strong references in OwnedRefs. Query results are borrowed pointers,
//   valid while the entity stays in the scene.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Entity.hpp"
#include "engine/IntrusiveList.hpp"
#include "engine/OwnedRefs.hpp"
#include "engine/Tweener.hpp"
#include "platform/Point.hpp"
#include "platform/Sprite.hpp"

namespace engine {

class Scene : public Tweener {
    EF_CLASS(Scene, "engine.Scene")
public:
    Scene();
    // Releases its entities, queues and pools (the entities get no removed()).
    ~Scene() override;

    // Whether the engine renders the scene.
    bool visible = true;
    // The scene's camera; while the scene is current, Core::camera points here.
    platform::Point camera;
    // The scene's display object, on the engine's display while current.
    std::shared_ptr<platform::Sprite> sprite;

    // ==== Membership (queued; applied by updateLists) ===========================

    template <class E>
    std::shared_ptr<E> add(std::shared_ptr<E> e) {
        queueAdd(e);
        return e;
    }
    // For an entity already held by a std::shared_ptr (e.g. `scene->add(this)`);
    // throws std::invalid_argument for one that is not.
    Entity* add(Entity* e);
    // Removal of an entity in another scene or in none is ignored; a pending
    // addition to this scene is cancelled.
    Entity* remove(Entity* e);
    // Queues every entity of the update list for removal (not those still queued to join).
    void removeAll();
    template <class List> void addList(const List& list) {
        for (const auto& e : list) add(e);
    }
    template <class List> void removeList(const List& list) {
        for (const auto& e : list) remove(&*e);
    }
    // A new inactive, visible entity at (x, y) on `layer` showing the graphic.
    std::shared_ptr<Entity> addGraphic(std::shared_ptr<Graphic> graphic, int layer = 0, double x = 0, double y = 0);
    // A new inactive, invisible entity at (x, y) with the mask and type.
    std::shared_ptr<Entity> addMask(std::shared_ptr<Mask> mask, const std::string& type, int x = 0, int y = 0);

    // An entity of class E from its recycle pool (as it was left), or a new
    // E(args...); queued for addition when addToScene is true.
    template <class E, class... Args>
    std::shared_ptr<E> create(bool addToScene = true, Args&&... args) {
        static_assert(std::is_base_of_v<Entity, E>);
        static_assert(std::is_same_v<typename E::ClassSelf, E>, "register the class with EF_CLASS");
        std::shared_ptr<E> e;
        if (auto pooled = takeRecycled(E::staticClassName())) {
            e = std::dynamic_pointer_cast<E>(pooled);
            if (!e) throw std::logic_error("Two classes registered as " + std::string(E::staticClassName()));
        } else {
            e = std::make_shared<E>(std::forward<Args>(args)...);
        }
        if (addToScene) add(e);
        return e;
    }
    // Queues e for its class's recycle pool and for removal. Recycling an
    // entity that is already pooled is ignored.
    Entity* recycle(Entity* e);
    template <class E> void clearRecycled() { clearRecycled(E::staticClassName()); }
    void clearRecycled(std::string_view className);
    void clearRecycledAll();

    // ==== Name registry ===========================================================

    // Maps e's name to e, replacing any entity registered under it.
    void registerName(Entity* e);
    // Removes e's name, whichever entity it maps to.
    void unregisterName(Entity* e);
    // The registered entity, or null.
    Entity* getInstance(std::string_view name) const;

    // ==== Lists (called by updateLists and by the entity's setters) ==============

    void addUpdate(Entity* e);
    void removeUpdate(Entity* e);
    void addType(Entity* e);
    void removeType(Entity* e);
    // Puts e at the front of its layer's render list (a new layer joins the layer list).
    void addRender(Entity* e);
    void removeRender(Entity* e);

    // ==== Step operations (called by the engine) ================================

    // Applies the queues: removals, then additions (only when addPending),
    // then recyclings. Entities queued meanwhile are handled in the same call.
    void updateLists(bool addPending = true);
    // Runs one step of every entity, newest first: the tweens and update() of
    // the active ones, and update() of every active graphic.
    void update() override;
    virtual void begin() {}
    virtual void end() {}
    virtual void focusGained() {}
    virtual void focusLost() {}

    // ==== Layers =====================================================================

    // Comparator of the layer list: the highest layer number first.
    static int layerSort(int a, int b) { return b - a; }
    void showLayer(int layer, bool show = true) { _layerDisplay[layer] = show; }
    // True unless the layer was switched off by showLayer.
    bool layerVisible(int layer) const;
    // Moves inside the entity's layer; false, without a change, for an entity
    // of another scene or when there is nothing to move.
    bool bringToFront(Entity* e);
    bool sendToBack(Entity* e);
    bool bringForward(Entity* e);
    bool sendBackward(Entity* e);
    static bool isAtFront(const Entity* e) { return e->_renderPrev == nullptr; }
    static bool isAtBack(const Entity* e) { return e->_renderNext == nullptr; }

    // ==== Queries (see only what updateLists has applied) =========================

    int get_count() const { return _count; }
    // The entity that joined last.
    Entity* get_first() const { return _updateFirst; }
    int get_layers() const { return static_cast<int>(_layerList.size()); }
    int get_uniqueTypes() const { return static_cast<int>(_typeCount.size()); }
    int typeCount(std::string_view type) const;
    int classCount(std::string_view className) const;
    int layerCount(int layer) const;
    // The entity of the type that joined last; null when none.
    Entity* typeFirst(std::string_view type) const;
    // First entity of class E or a subclass, newest first.
    template <class E> E* classFirst() const {
        for (Entity* e = _updateFirst; e; e = e->_updateNext)
            if (auto* hit = dynamic_cast<E*>(e)) return hit;
        return nullptr;
    }
    // The front of a layer (drawn last) and its back (drawn first).
    Entity* layerFirst(int layer) const;
    Entity* layerLast(int layer) const;
    // The first and last entries of the layer list (highest and lowest number
    // once render has sorted it); 0 in an empty scene.
    int get_layerNearest() const;
    int get_layerFarthest() const;
    Entity* get_nearest() const;
    Entity* get_farthest() const;

    // Append to `into`, keeping what it holds.
    void getAll(std::vector<Entity*>& into) const;
    template <class E> void getClass(std::vector<E*>& into) const {
        for (Entity* e = _updateFirst; e; e = e->_updateNext)
            if (auto* hit = dynamic_cast<E*>(e)) into.push_back(hit);
    }
    void getType(std::string_view type, std::vector<Entity*>& into) const;
    // In drawing order, back to front.
    void getLayer(int layer, std::vector<Entity*>& into) const;

    // First collidable entity of the type whose collideRect accepts the rectangle.
    Entity* collideRect(std::string_view type, double x, double y, double width, double height) const;
    // The hit on the lowest layer number (drawn on top); on one layer, the newest.
    Entity* collidePoint(std::string_view type, double x, double y) const;
    // Stepped ray cast of collidePoint probes; `p`, when given, receives the
    // last free position along the line.
    Entity* collideLine(std::string_view type, int fromX, int fromY, int toX, int toY, int precision = 1,
                        platform::Point* p = nullptr) const;
    void collideRectInto(std::string_view type, double x, double y, double width, double height,
                         std::vector<Entity*>& into) const;
    void collidePointInto(std::string_view type, double x, double y, std::vector<Entity*>& into) const;
    // Entities whose position lies strictly inside the circle (collidable or not).
    void collideCircleInto(std::string_view type, double circleX, double circleY, double radius,
                           std::vector<Entity*>& into) const;

    // Nearest entity of the type (squared distances; a tie keeps the newer entity).
    Entity* nearestToRect(std::string_view type, double x, double y, double width, double height) const;
    Entity* nearestToEntity(std::string_view type, const Entity* e, bool useHitboxes = false) const;
    template <class E>
    Entity* nearestToClass(std::string_view type, const Entity* e, bool useHitboxes = false) const {
        if (useHitboxes) return nearestToEntity(type, e, true);
        return nearestByPoint(type, e->get_x() - e->originX, e->get_y() - e->originY,
                              [](const Entity* c) { return dynamic_cast<const E*>(c) != nullptr; });
    }
    Entity* nearestToPoint(std::string_view type, double x, double y, bool useHitboxes = false) const;

    // Squared distances.
    static double squarePoints(double x1, double y1, double x2, double y2);
    static double squareRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2);
    static double squarePointRect(double px, double py, double rx, double ry, double rw, double rh);

    // ==== Rendering ==================================================================

    // Draws the layers from the highest number to the lowest; inside a layer
    // from the back of its render list to the front. Each visible entity gets
    // Interlop(t) first when it and the scene are active. In HARDWARE mode the
    // pass is bracketed by the tile batching (AtlasData::startScene/endScene).
    virtual void render(double t);
    // The pointer in scene coordinates: the screen's plus the camera,
    // truncated toward zero.
    int get_mouseX() const;
    int get_mouseY() const;

    const PropertyTable& propertyTable() const override;

private:
    using UpdateList = IntrusiveList<Entity, &Entity::_updatePrev, &Entity::_updateNext>;
    using RenderList = IntrusiveList<Entity, &Entity::_renderPrev, &Entity::_renderNext>;
    using TypeList = IntrusiveList<Entity, &Entity::_typePrev, &Entity::_typeNext>;
    using Members = OwnedRefs<Entity, &Entity::_slot>;
    using Queue = std::vector<std::shared_ptr<Entity>>;

    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V> using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

    void queueAdd(std::shared_ptr<Entity> e);
    std::shared_ptr<Entity> takeRecycled(std::string_view className);
    void applyRemoval(Entity* e);
    void applyAddition(const std::shared_ptr<Entity>& e);
    void applyRecycling(const std::shared_ptr<Entity>& e);
    // Sorts the layer list when a layer came or went since the last sort.
    void sortLayers();
    template <class Accept>
    Entity* nearestByPoint(std::string_view type, double px, double py, Accept accept) const {
        Entity* best = nullptr;
        double bestDistance = LARGEST_DISTANCE;
        for (Entity* e = typeFirst(type); e; e = e->_typeNext) {
            const double d = squarePoints(px, py, e->get_x(), e->get_y());
            if (d < bestDistance && accept(e)) {
                bestDistance = d;
                best = e;
            }
        }
        return best;
    }
    static constexpr double LARGEST_DISTANCE = 179e306;

    Queue _add;
    Queue _remove;
    Queue _recycle;
    Members _members;
    Entity* _updateFirst = nullptr;
    int _count = 0;
    bool _layerSort = false;
    std::vector<int> _layerList;
    std::unordered_map<int, bool> _layerDisplay;
    std::unordered_map<int, int> _layerCount;
    std::unordered_map<int, Entity*> _renderFirst;
    std::unordered_map<int, Entity*> _renderLast;
    StringMap<int> _classCount;
    StringMap<Entity*> _typeFirst;
    StringMap<int> _typeCount;
    StringMap<std::shared_ptr<Entity>> _recycled;
    StringMap<Entity*> _entityNames;
};

} // namespace engine
