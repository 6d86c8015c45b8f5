/*
 * Keeps a scene's entities in intrusive linked lists threaded through the entities themselves: one
 * update list of every member, a render list per layer with a front and a back, and a list per
 * type, with counts per class, type and layer and a registry by name. Adding, removing and
 * recycling only queue the entity. updateLists applies the queues: removals first, then additions
 * when asked, then recycling. _members holds each entity from its addition to its removal. update
 * walks the update list; render sorts the layers when flagged and draws each visible layer from
 * its last entity to its first. Queries and collision tests walk the type lists, and recycled
 * entities wait per class name in chains linked through _recycleNext.
 */
#include "engine/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Screen.hpp"
#include "engine/graphics/atlas/AtlasData.hpp"

namespace engine {

namespace {

// Looks the key up without inserting, unlike operator[], so the const queries leave the maps
// unchanged; an absent key gives a copy of the fallback.
template <class Map, class Key> auto valueOr(const Map& map, const Key& key, typename Map::mapped_type fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// Applies one queue: walked by index with its length read again before every
// element, so entries queued while it runs are handled too; then emptied in place.
template <class F> void drain(std::vector<std::shared_ptr<Entity>>& queue, F apply) {
    for (std::size_t i = 0; i < queue.size(); ++i) {
        std::shared_ptr<Entity> e = queue[i]; // the entry may move when the queue grows
        apply(e);
    }
    queue.clear();
}

} // namespace

// Each scene makes its own sprite; in hardware mode the frame's tile batches are drawn into it.
Scene::Scene() : sprite(std::make_shared<platform::Sprite>()) {}

Scene::~Scene() {
    // The pools go first, unlinked one by one, before the members are cut loose.
    clearRecycledAll();
    // Unlink every member so that entities kept alive elsewhere do not point here.
    while (Entity* e = _updateFirst) {
        // Unlinking the head moves _updateFirst on, so the loop ends once the list is empty.
        UpdateList::unlink(_updateFirst, e);
        e->_renderPrev = e->_renderNext = e->_typePrev = e->_typeNext = nullptr;
        e->_scene = nullptr;
        // Giving up the scene's hold is the last use of e in each pass.
        _members.release(e);
    }
}

// ==== Membership ===================================================================

void Scene::queueAdd(std::shared_ptr<Entity> e) {
    // Only queued: the entity joins at the next updateLists called with addPending set.
    if (!e) throw std::invalid_argument("Scene::add: no entity");
    _add.push_back(std::move(e));
}

Entity* Scene::add(Entity* e) {
    if (!e) throw std::invalid_argument("Scene::add: no entity");
    // The entity must already be owned by a shared_ptr, or the lock gives null and the call
    // throws; the same raw pointer is returned on success.
    std::shared_ptr<Entity> held = e->weak_from_this().lock();
    if (!held) throw std::invalid_argument("Scene::add: the entity must be made with std::make_shared");
    queueAdd(std::move(held));
    return e;
}

// Queues the removal and returns e unchanged, including null, so calls can be chained; a null or
// unowned entity queues nothing.
Entity* Scene::remove(Entity* e) {
    // An entity no shared_ptr holds can be in no scene and no queue.
    if (e)
        if (auto held = e->weak_from_this().lock()) _remove.push_back(std::move(held));
    return e;
}

void Scene::removeAll() {
    // Queues only the current members; entities still waiting in _add stay queued and join later.
    for (Entity* e = _updateFirst; e; e = e->_updateNext) _remove.push_back(e->shared_from_this());
}

std::shared_ptr<Entity> Scene::addGraphic(std::shared_ptr<Graphic> graphic, int layer, double x, double y) {
    auto e = std::make_shared<Entity>(x, y, std::move(graphic));
    e->set_layer(layer);
    // Inactive, so its update is skipped, but update still runs an active graphic and render still
    // draws it.
    e->active = false;
    return add(std::move(e));
}

std::shared_ptr<Entity> Scene::addMask(std::shared_ptr<Mask> mask, const std::string& type, int x, int y) {
    auto e = std::make_shared<Entity>(x, y, nullptr, std::move(mask));
    // An empty type leaves the entity out of every type list.
    if (!type.empty()) e->set_type(type);
    e->active = false;
    // Inactive and invisible: such an entity takes part in collision tests only.
    e->visible = false;
    return add(std::move(e));
}

Entity* Scene::recycle(Entity* e) {
    // Queued for both pooling and removal; updateLists drains removals before recycling, so the
    // entity has left the scene when applyRecycling checks _scene.
    if (e)
        if (auto held = e->weak_from_this().lock()) _recycle.push_back(std::move(held));
    return remove(e);
}

std::shared_ptr<Entity> Scene::takeRecycled(std::string_view className) {
    auto it = _recycled.find(className);
    // Null for an unknown class or an empty chain; the map entry of an emptied chain is kept with
    // a null head.
    if (it == _recycled.end() || !it->second) return nullptr;
    std::shared_ptr<Entity> e = std::move(it->second);
    // The taken entity's link moves to the head, so it no longer holds the rest of the pool.
    it->second = std::move(e->_recycleNext);
    e->_pooled = false;
    return e;
}

void Scene::clearRecycled(std::string_view className) {
    auto it = _recycled.find(className);
    if (it == _recycled.end()) return;
    // Unlinked one by one: a long pool must not be freed by recursion.
    std::shared_ptr<Entity> e = std::move(it->second);
    while (e) {
        e->_pooled = false;
        e = std::move(e->_recycleNext);
    }
    _recycled.erase(it);
}

void Scene::clearRecycledAll() {
    // The names are copied first: clearRecycled erases from _recycled, which would break a loop
    // over it. Entries whose head is null are skipped and stay in the map.
    std::vector<std::string> classes;
    for (const auto& [name, head] : _recycled)
        if (head) classes.push_back(name);
    for (const auto& name : classes) clearRecycled(name);
}

// ==== Name registry ================================================================

void Scene::registerName(Entity* e) { _entityNames.insert_or_assign(e->_name, e); }

void Scene::unregisterName(Entity* e) {
    // Erases the entry under the entity's name whatever entity it points to; an unknown name
    // changes nothing.
    if (auto it = _entityNames.find(e->_name); it != _entityNames.end()) _entityNames.erase(it);
}

// Null when no entity is registered under the name; a later registration of the same name replaces
// the earlier one.
Entity* Scene::getInstance(std::string_view name) const { return valueOr(_entityNames, name, nullptr); }

// ==== Lists ========================================================================

void Scene::addUpdate(Entity* e) {
    // pushFront: the newest member comes first in the update list and so is updated first.
    UpdateList::pushFront(_updateFirst, e);
    ++_count;
    // A class's count starts at 1 on its first member.
    auto it = _classCount.find(e->className());
    if (it == _classCount.end()) _classCount.emplace(std::string(e->className()), 1);
    else ++it->second;
}

void Scene::removeUpdate(Entity* e) {
    UpdateList::unlink(_updateFirst, e);
    --_count;
    // The class count goes down but its entry stays even at zero, unlike the type counts.
    if (auto it = _classCount.find(e->className()); it != _classCount.end()) --it->second;
}

void Scene::addType(Entity* e) {
    auto first = _typeFirst.find(e->_type);
    // removeType keeps a type's entry with a null head, so a head can be null here with the entry
    // present.
    if (first == _typeFirst.end()) first = _typeFirst.emplace(e->_type, nullptr).first;
    // An empty list restarts its count at 1 rather than trusting whatever the count held before.
    if (first->second) ++_typeCount[e->_type];
    else _typeCount.insert_or_assign(e->_type, 1);
    TypeList::pushFront(first->second, e);
}

void Scene::removeType(Entity* e) {
    auto first = _typeFirst.find(e->_type);
    if (first == _typeFirst.end()) return;
    TypeList::unlink(first->second, e);
    if (auto count = _typeCount.find(e->_type); count != _typeCount.end()) {
        // Dropping to zero erases the count, so typeCount falls back to 0.
        if (--count->second <= 0) _typeCount.erase(count);
    }
}

void Scene::addRender(Entity* e) {
    const int layer = e->_layer;
    // operator[] makes both ends null for a new layer, which the check below takes as an empty
    // layer.
    Entity*& front = _renderFirst[layer];
    Entity*& back = _renderLast[layer];
    if (front) {
        ++_layerCount[layer];
    } else {
        // A layer's first entity adds the layer to _layerList and flags a sort before the next
        // render.
        _layerList.push_back(layer);
        _layerSort = true;
        _layerCount[layer] = 1;
    }
    // Render walks from the back, so the entity pushed to the front is drawn last, on top of its
    // layer.
    RenderList::pushFront(front, back, e);
}

void Scene::removeRender(Entity* e) {
    const int layer = e->_layer;
    auto front = _renderFirst.find(layer);
    auto back = _renderLast.find(layer);
    if (front == _renderFirst.end() || back == _renderLast.end()) return;
    RenderList::unlink(front->second, back->second, e);
    // An empty layer leaves _layerList by swapping in the last element, which can break the order:
    // removing the first of [a, b, c] gives [c, b], hence the sort flag.
    if (!front->second) {
        // The layer is empty: its entry gives way to the last one of the list.
        auto it = std::find(_layerList.begin(), _layerList.end(), layer);
        if (it != _layerList.end()) {
            // With a single layer nothing is moved, so no sort is needed.
            if (_layerList.size() > 1) {
                *it = _layerList.back();
                _layerSort = true;
            }
            _layerList.pop_back();
        }
    }
    auto count = _layerCount.find(layer);
    // A missing count is handled like a count falling below 1: the layer's front and back entries
    // are erased too.
    if (count == _layerCount.end() || --count->second < 1) {
        if (count != _layerCount.end()) _layerCount.erase(count);
        _renderFirst.erase(front);
        _renderLast.erase(back);
    }
}

// ==== Step operations ====================================================================

void Scene::updateLists(bool addPending) {
    // Removals first: an entity added and removed in the same frame cancels its queued addition,
    // and a recycled entity has left the scene before pooling.
    if (!_remove.empty()) drain(_remove, [this](const std::shared_ptr<Entity>& e) { applyRemoval(e.get()); });
    if (addPending && !_add.empty()) drain(_add, [this](const std::shared_ptr<Entity>& e) { applyAddition(e); });
    if (!_recycle.empty()) drain(_recycle, [this](const std::shared_ptr<Entity>& e) { applyRecycling(e); });
}

void Scene::applyRemoval(Entity* e) {
    if (!e->_scene) {
        // Never added or gone already: a pending addition is cancelled.
        auto it = std::find_if(_add.begin(), _add.end(), [e](const auto& q) { return q.get() == e; });
        // Only the first matching queued addition is cancelled.
        if (it != _add.end()) _add.erase(it);
        return;
    }
    // An entity that belongs to another scene is ignored.
    if (e->_scene != this) return;
    // removed() runs while the entity still has its scene and is still linked in every list.
    e->removed();
    e->_scene = nullptr;
    removeUpdate(e);
    removeRender(e);
    if (!e->_type.empty()) removeType(e);
    if (!e->_name.empty()) unregisterName(e);
    // Tweens are cleared only for an entity with autoClear set.
    if (e->autoClear && e->get_hasTween()) e->clearTweens();
    // The removal queue still holds the entity until the pass ends.
    _members.release(e);
}

void Scene::applyAddition(const std::shared_ptr<Entity>& held) {
    Entity* e = held.get();
    // An entity already in a scene, this one or another, is skipped, so an entity queued twice is
    // added once.
    if (e->_scene) return;
    e->_scene = this;
    // The hold comes before linking, and added() is called last, once the entity is in every list.
    _members.hold(held);
    addUpdate(e);
    addRender(e);
    if (!e->_type.empty()) addType(e);
    if (!e->_name.empty()) registerName(e);
    e->added();
}

void Scene::applyRecycling(const std::shared_ptr<Entity>& held) {
    Entity* e = held.get();
    // A pooled entity is never pooled again: it would link to itself.
    if (e->_scene || e->_recycleNext || e->_pooled) return;
    std::shared_ptr<Entity>& head = _recycled[std::string(e->className())];
    e->_recycleNext = std::move(head);
    e->_pooled = true;
    // The pool's shared_ptr keeps the entity alive after the scene released it.
    head = held;
}

void Scene::update() {
    // Lists change only in updateLists, so the next pointer read after update() is still valid.
    for (Entity* e = _updateFirst; e;) {
        if (e->active) {
            if (e->get_hasTween()) e->updateTweens();
            e->update();
        }
        // A graphic updates whenever it is active, even on an inactive entity.
        if (const auto& g = e->_graphic; g && g->active) g->update();
        e = e->_updateNext;
    }
}

// ==== Layers ===============================================================================

bool Scene::layerVisible(int layer) const { return valueOr(_layerDisplay, layer, true); }

bool Scene::bringToFront(Entity* e) {
    // False for null, for an entity of another scene, or for one already at the front (no previous
    // entity).
    if (!e || e->_scene != this || !e->_renderPrev) return false;
    Entity*& front = _renderFirst[e->_layer];
    Entity*& back = _renderLast[e->_layer];
    RenderList::unlink(front, back, e);
    RenderList::pushFront(front, back, e);
    return true;
}

bool Scene::sendToBack(Entity* e) {
    // False when the entity is already at the back of its layer.
    if (!e || e->_scene != this || !e->_renderNext) return false;
    Entity*& front = _renderFirst[e->_layer];
    Entity*& back = _renderLast[e->_layer];
    RenderList::unlink(front, back, e);
    RenderList::pushBack(front, back, e);
    return true;
}

bool Scene::bringForward(Entity* e) {
    if (!e || e->_scene != this || !e->_renderPrev) return false;
    // Moves the entity one place towards the front; the layer's front and back are updated by the
    // swap.
    RenderList::swapWithPrev(_renderFirst[e->_layer], _renderLast[e->_layer], e);
    return true;
}

bool Scene::sendBackward(Entity* e) {
    if (!e || e->_scene != this || !e->_renderNext) return false;
    RenderList::swapWithNext(_renderFirst[e->_layer], _renderLast[e->_layer], e);
    return true;
}

void Scene::sortLayers() {
    if (!_layerSort) return;
    if (_layerList.size() > 1)
        std::sort(_layerList.begin(), _layerList.end(), [](int a, int b) { return layerSort(a, b) < 0; });
    _layerSort = false;
}

// ==== Queries =================================================================================

int Scene::typeCount(std::string_view type) const { return valueOr(_typeCount, type, 0); }
// Can be 0 for a class whose entities all left, since its entry is kept.
int Scene::classCount(std::string_view className) const { return valueOr(_classCount, className, 0); }
int Scene::layerCount(int layer) const { return valueOr(_layerCount, layer, 0); }

Entity* Scene::typeFirst(std::string_view type) const {
    // An empty scene gives null without a map look-up.
    if (!_updateFirst) return nullptr;
    return valueOr(_typeFirst, type, nullptr);
}

Entity* Scene::layerFirst(int layer) const {
    if (!_updateFirst) return nullptr;
    return valueOr(_renderFirst, layer, nullptr);
}

Entity* Scene::layerLast(int layer) const {
    if (!_updateFirst) return nullptr;
    return valueOr(_renderLast, layer, nullptr);
}

// Reads _layerList as it stands; it is in order only after sortLayers has run since the last
// change of layers.
int Scene::get_layerNearest() const { return !_updateFirst || _layerList.empty() ? 0 : _layerList.front(); }
int Scene::get_layerFarthest() const { return !_updateFirst || _layerList.empty() ? 0 : _layerList.back(); }

// The front entity of the nearest layer, and the back entity of the farthest layer.
Entity* Scene::get_nearest() const { return _updateFirst ? layerFirst(get_layerNearest()) : nullptr; }
Entity* Scene::get_farthest() const { return _updateFirst ? layerLast(get_layerFarthest()) : nullptr; }

void Scene::getAll(std::vector<Entity*>& into) const {
    // Appends without clearing `into`; so do the other collect functions.
    for (Entity* e = _updateFirst; e; e = e->_updateNext) into.push_back(e);
}

void Scene::getType(std::string_view type, std::vector<Entity*>& into) const {
    for (Entity* e = typeFirst(type); e; e = e->_typeNext) into.push_back(e);
}

void Scene::getLayer(int layer, std::vector<Entity*>& into) const {
    // From the back to the front: the order render draws them in.
    for (Entity* e = layerLast(layer); e; e = e->_renderPrev) into.push_back(e);
}

Entity* Scene::collideRect(std::string_view type, double x, double y, double width, double height) const {
    // The first collidable hit in type-list order (newest first) is returned.
    for (Entity* e = typeFirst(type); e; e = e->_typeNext)
        if (e->collidable && e->collideRect(e->get_x(), e->get_y(), x, y, width, height)) return e;
    return nullptr;
}

Entity* Scene::collidePoint(std::string_view type, double x, double y) const {
    Entity* result = nullptr;
    for (Entity* e = typeFirst(type); e; e = e->_typeNext) {
        if (!e->collidable || !e->collidePoint(e->get_x(), e->get_y(), x, y)) continue;
        // The hit with the smallest _layer wins; on a tie the first one found is kept.
        if (!result || e->_layer < result->_layer) result = e;
    }
    return result;
}

void Scene::collideRectInto(std::string_view type, double x, double y, double width, double height,
                            std::vector<Entity*>& into) const {
    for (Entity* e = typeFirst(type); e; e = e->_typeNext)
        if (e->collidable && e->collideRect(e->get_x(), e->get_y(), x, y, width, height)) into.push_back(e);
}

void Scene::collidePointInto(std::string_view type, double x, double y, std::vector<Entity*>& into) const {
    for (Entity* e = typeFirst(type); e; e = e->_typeNext)
        if (e->collidable && e->collidePoint(e->get_x(), e->get_y(), x, y)) into.push_back(e);
}

void Scene::collideCircleInto(std::string_view type, double circleX, double circleY, double radius,
                              std::vector<Entity*>& into) const {
    const double r2 = radius * radius;
    // Tests only the entity's position, ignoring its hitbox and collidable: with radius 2, an
    // entity exactly 2 away is left out.
    for (Entity* e = typeFirst(type); e; e = e->_typeNext)
        if (squarePoints(e->get_x(), e->get_y(), circleX, circleY) < r2) into.push_back(e);
}

Entity* Scene::collideLine(std::string_view type, int fromX, int fromY, int toX, int toY, int precision,
                           platform::Point* p) const {
    // Walks the line in steps of `precision` along the longer axis. From (0,0) to (10,4) at
    // precision 2: xStep 2 and yStep 0.8, so the tests are at (0,0), (2,0.8), (4,1.6), (6,2.4) and
    // (8,3.2), and the end point is tested after the walk.
    if (precision < 1) precision = 1;
    // Differences in doubles: Int coordinates far apart must not overflow.
    const double diffX = static_cast<double>(toX) - fromX;
    const double diffY = static_cast<double>(toY) - fromY;
    if (std::sqrt(diffX * diffX + diffY * diffY) < precision) {
        if (p) {
            // A zero-length line tests its one point and puts it in p; a line that is short but
            // not empty is walked again at precision 1.
            if (fromX == toX && fromY == toY) {
                p->setTo(toX, toY);
                return collidePoint(type, toX, toY);
            }
            return collideLine(type, fromX, fromY, toX, toY, 1, p);
        }
        return collidePoint(type, fromX, toY);
    }
    const double dx = std::fabs(diffX);
    const double dy = std::fabs(diffY);
    double xStep = toX > fromX ? precision : -precision;
    double yStep = toY > fromY ? precision : -precision;
    double x = fromX;
    double y = fromY;
    const bool alongX = dx > dy;
    if (alongX) yStep *= dy / dx;
    else xStep *= dx / dy;
    auto more = [&] {
        if (alongX) return xStep > 0 ? x < toX : x > toX;
        return yStep > 0 ? y < toY : y > toY;
    };
    auto truncated = [](double v) { return static_cast<int>(std::trunc(v)); };
    while (more()) {
        if (Entity* e = collidePoint(type, x, y)) {
            if (!p) return e;
            // At precision 1, p gets the step before the hit: the last point tested free.
            if (precision < 2) {
                p->setTo(x - xStep, y - yStep);
                return e;
            }
            // A coarse hit is walked again at precision 1 from the previous step, so that p is set
            // exactly.
            return collideLine(type, truncated(x - xStep), truncated(y - yStep), toX, toY, 1, p);
        }
        x += xStep;
        y += yStep;
    }
    // The coarse steps can pass over the end point, so it is tested on its own.
    if (precision > 1) {
        if (!p) return collidePoint(type, toX, toY);
        if (collidePoint(type, toX, toY))
            return collideLine(type, truncated(x - xStep), truncated(y - yStep), toX, toY, 1, p);
    }
    // When nothing is hit, p is set to the end point.
    if (p) p->setTo(toX, toY);
    return nullptr;
}

// Squared, with no square root: callers compare squared values.
double Scene::squarePoints(double x1, double y1, double x2, double y2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

// The squared gap between two rectangles: 0 when they overlap, and only one axis counts when they
// overlap on the other. For (0,0,2,2) and (5,6,1,1): dx = 2 - 5 = -3, dy = 2 - 6 = -4, giving 25.
double Scene::squareRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2) {
    const bool overlapX = x1 < x2 + w2 && x2 < x1 + w1;
    const bool overlapY = y1 < y2 + h2 && y2 < y1 + h1;
    if (overlapX) {
        if (overlapY) return 0;
        const double d = y1 > y2 ? y1 - (y2 + h2) : y2 - (y1 + h1);
        return d * d;
    }
    if (overlapY) {
        const double d = x1 > x2 ? x1 - (x2 + w2) : x2 - (x1 + w1);
        return d * d;
    }
    const double dx = x1 > x2 ? x1 - (x2 + w2) : (x1 + w1) - x2;
    const double dy = y1 > y2 ? y1 - (y2 + h2) : (y1 + h1) - y2;
    return dx * dx + dy * dy;
}

double Scene::squarePointRect(double px, double py, double rx, double ry, double rw, double rh) {
    // The edges are inclusive, so a point on an edge gives 0. For point (0,0) and rect (3,4,1,1):
    // dx = -3, dy = -4, giving 25.
    const bool insideX = rx <= px && px <= rx + rw;
    const bool insideY = ry <= py && py <= ry + rh;
    if (insideX) {
        if (insideY) return 0;
        const double d = py > ry ? py - (ry + rh) : ry - py;
        return d * d;
    }
    if (insideY) {
        const double d = px > rx ? px - (rx + rw) : rx - px;
        return d * d;
    }
    const double dx = px > rx ? px - (rx + rw) : px - rx;
    const double dy = py > ry ? py - (ry + rh) : py - ry;
    return dx * dx + dy * dy;
}

Entity* Scene::nearestToRect(std::string_view type, double x, double y, double width, double height) const {
    Entity* best = nullptr;
    // Only strictly smaller distances replace the best, so on a tie the first entity of the type
    // list is kept; none at LARGEST_DISTANCE or beyond is chosen.
    double bestDistance = LARGEST_DISTANCE;
    for (Entity* e = typeFirst(type); e; e = e->_typeNext) {
        const double d = squareRects(x, y, width, height, e->get_left(), e->get_top(), e->width, e->height);
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return best;
}

Entity* Scene::nearestToEntity(std::string_view type, const Entity* e, bool useHitboxes) const {
    if (!e) return nullptr;
    if (useHitboxes) return nearestToRect(type, e->get_left(), e->get_top(), e->width, e->height);
    // Without hitboxes the point is e's position less its origin, and the predicate accepts every
    // entity.
    return nearestByPoint(type, e->get_x() - e->originX, e->get_y() - e->originY, [](const Entity*) { return true; });
}

Entity* Scene::nearestToPoint(std::string_view type, double x, double y, bool useHitboxes) const {
    // With hitboxes, each candidate is measured to its box by squarePointRect.
    if (!useHitboxes) return nearestByPoint(type, x, y, [](const Entity*) { return true; });
    Entity* best = nullptr;
    double bestDistance = LARGEST_DISTANCE;
    for (Entity* e = typeFirst(type); e; e = e->_typeNext) {
        const double d = squarePointRect(x, y, e->get_left(), e->get_top(), e->width, e->height);
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return best;
}

// The camera and the layer switches are plain stores that the render reads. The
// queues, the lists, the counts and the registries are read only: updateLists and the
// entities' setters keep them in step with one another (an entity in a list read here
// is borrowed, valid while it stays in the scene). The sprite is the engine's to show.
const PropertyTable& Scene::propertyTable() const {
    // Extends Tweener's table: camera and _layerDisplay are written whole, as copies, while the
    // list heads are borrowed pointers.
    static const PropertyTable table(Tweener::propertyTable(), {
        field("visible", &Scene::visible),
        valueField("camera", &Scene::camera),
        valueReadOnlyField("sprite", &Scene::sprite),
        valueReadOnlyField("_add", &Scene::_add),
        valueReadOnlyField("_remove", &Scene::_remove),
        valueReadOnlyField("_recycle", &Scene::_recycle),
        valueReadOnlyField("_updateFirst", &Scene::_updateFirst),
        readOnlyField("_count", &Scene::_count),
        readOnlyField("_layerSort", &Scene::_layerSort),
        valueReadOnlyField("_layerList", &Scene::_layerList),
        valueField("_layerDisplay", &Scene::_layerDisplay),
        valueReadOnlyField("_layerCount", &Scene::_layerCount),
        valueReadOnlyField("_renderFirst", &Scene::_renderFirst),
        valueReadOnlyField("_renderLast", &Scene::_renderLast),
        valueReadOnlyField("_classCount", &Scene::_classCount),
        valueReadOnlyField("_typeFirst", &Scene::_typeFirst),
        valueReadOnlyField("_typeCount", &Scene::_typeCount),
        valueReadOnlyField("_recycled", &Scene::_recycled),
        valueReadOnlyField("_entityNames", &Scene::_entityNames),
        readOnly("count", &Scene::get_count),
        valueReadOnly("first", &Scene::get_first),
        valueReadOnly("nearest", &Scene::get_nearest),
        valueReadOnly("farthest", &Scene::get_farthest),
        readOnly("mouseX", &Scene::get_mouseX),
        readOnly("mouseY", &Scene::get_mouseY),
        readOnly("layers", &Scene::get_layers),
        readOnly("uniqueTypes", &Scene::get_uniqueTypes),
        readOnly("layerNearest", &Scene::get_layerNearest),
        readOnly("layerFarthest", &Scene::get_layerFarthest),
    });
    return table;
}

// ==== Rendering ===================================================================================
// Layers and drawing: the render pass walks _layerList (sorted by sortLayers)
// and each layer's render list from _renderLast towards the front.

void Scene::render(double t) {
    // Sorted first so the layers are drawn in their order.
    sortLayers();
    const bool hardware = Core::get_renderMode() == RenderMode::HARDWARE;
    // The frame's tile batches draw into this scene's sprite.
    if (hardware) graphics::atlas::AtlasData::startScene(*this);
    // The list's length is read again before each layer.
    for (std::size_t i = 0; i < _layerList.size(); ++i) {
        const int layer = _layerList[i];
        if (!layerVisible(layer)) continue;
        // From the back towards the front, so the front entity ends on top.
        for (Entity* e = valueOr(_renderLast, layer, nullptr); e; e = e->_renderPrev) {
            if (!e->visible) continue;
            // Interlop runs only when both the entity and the scene are active; render runs for
            // every visible entity.
            if (e->active && active) e->Interlop(t);
            e->render();
        }
    }
    // Closes the batches begun by startScene for this scene.
    if (hardware) graphics::atlas::AtlasData::endScene();
}

int Scene::get_mouseX() const {
    // Screen mouse plus camera offset, truncated toward zero: a mouse at 10.7 with camera.x at -3
    // gives 7. With no screen the result is 0.
    return Core::screen ? static_cast<int>(std::trunc(Core::screen->get_mouseX() + camera.x)) : 0;
}

int Scene::get_mouseY() const {
    return Core::screen ? static_cast<int>(std::trunc(Core::screen->get_mouseY() + camera.y)) : 0;
}

} // namespace engine
