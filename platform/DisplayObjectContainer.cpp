/*
 * Keeps an ordered child list, each entry a raw pointer plus an optional shared reference, and
 * keeps each child's parent and stage in step with it. Adding goes through insert, and removal
 * through removeChild and then detach. Both dispatch events part way through, and listeners may
 * move or destroy objects, so each later step rechecks the child's parent or a liveness flag.
 */
#include "platform/DisplayObjectContainer.hpp"

#include <algorithm>

#include "platform/Stage.hpp"

namespace platform {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Let the children go without events: this object is half destroyed.
    auto children = std::move(_children);
    _children.clear();
    for (auto& c : children) c.object->_parent = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child) {
    return insert(child, nullptr, numChildren());
}

DisplayObject* DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    return insert(child.get(), child, numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
    return insert(child, nullptr, index);
}

DisplayObject* DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child, int index) {
    return insert(child.get(), child, index);
}

DisplayObject* DisplayObjectContainer::insert(DisplayObject* child, std::shared_ptr<DisplayObject> keep,
                                              int index) {
    // A null child or the container itself is returned unchanged and nothing is done.
    if (!child || child == this) return child;
    // A container cannot become its own descendant.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child); asContainer && asContainer->contains(this))
        return child;

    // Already a child: only its position changes, with no events, and a shared reference passed
    // now replaces the old one.
    if (child->_parent == this) {
        // Moving within this container keeps the shared reference it had.
        auto it = std::find_if(_children.begin(), _children.end(), [&](const Child& c) { return c.object == child; });
        Child entry = *it;
        if (keep) entry.keep = keep;
        _children.erase(it);
        // Clamped after the erase: with 3 children, index 10 becomes 2, the last place.
        index = std::clamp(index, 0, numChildren());
        _children.insert(_children.begin() + index, entry);
        return child;
    }

    std::shared_ptr<DisplayObject> hold = keep; // keeps it alive while it moves between parents
    if (child->_parent) child->_parent->removeChild(child);
    // Clamped after the old parent let go, so a negative index puts the child at the bottom.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, Child{child, std::move(keep)});
    child->_parent = this;
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An "added" listener may have moved the child, and its new parent then handles the stage.
    if (_stage && child->_parent == this) child->setStage(_stage);
    return child;
}

DisplayObject* DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child || child->_parent != this) return nullptr;
    // Keep a shared child alive until its events have run.
    std::shared_ptr<DisplayObject> hold;
    auto it = std::find_if(_children.begin(), _children.end(), [&](const Child& c) { return c.object == child; });
    if (it != _children.end()) hold = it->keep;

    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->_parent != this) return child; // a listener moved it already
    if (child->_stage) child->setStage(nullptr);
    // Rechecked after the stage events; detach drops the container's reference, but hold keeps a
    // shared child alive until return.
    if (child->_parent == this) detach(child);
    return child;
}

DisplayObject* DisplayObjectContainer::removeChildAt(int index) {
    DisplayObject* child = getChildAt(index);
    return child ? removeChild(child) : nullptr;
}

void DisplayObjectContainer::removeChildren() {
    while (!_children.empty()) {
        const std::size_t before = _children.size();
        removeChild(_children.back().object);
        if (_children.size() >= before) break; // a listener put it back: stop rather than loop
    }
}

void DisplayObjectContainer::detach(DisplayObject* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const Child& c) { return c.object == child; });
    if (it == _children.end()) return;
    child->_parent = nullptr;
    _children.erase(it); // may destroy a shared child
}

// Walks up from object, so the container counts as containing itself.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->_parent)
        if (o == this) return true;
    return false;
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[static_cast<std::size_t>(index)].object;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].object == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    Child entry = _children[static_cast<std::size_t>(from)];
    _children.erase(_children.begin() + from);
    // Reordering dispatches no events; the index is clamped after the erase, as in insert.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, entry);
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& childName) const {
    for (const auto& c : _children)
        if (c.object->name == childName) return c.object;
    return nullptr;
}

void DisplayObjectContainer::setStage(Stage* stage) {
    if (_stage == stage) return;
    // Copied before the base call, whose stage events may destroy this container.
    const std::shared_ptr<bool> alive = _alive;
    DisplayObject::setStage(stage);
    // Also stops when a listener already moved this container to another stage.
    if (!*alive || _stage != stage) return;
    // Children in order; a child removed by a listener meanwhile is skipped.
    std::vector<std::pair<DisplayObject*, std::shared_ptr<bool>>> children;
    // Each child's own flag is copied so that a child destroyed by an earlier listener is skipped,
    // not touched.
    for (auto& c : _children) children.emplace_back(c.object, c.object->_alive);
    for (auto& [child, childAlive] : children)
        if (*childAlive && child->_parent == this) child->setStage(stage);
}

} // namespace platform
