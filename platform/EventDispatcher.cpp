/*
 * Stores listeners per type as shared entries sorted by priority and runs them on dispatch. A
 * removed flag on each entry and a shared liveness flag on the dispatcher let a dispatch over a
 * copied list skip listeners removed meanwhile and stop if its dispatcher dies. The base dispatch
 * runs only the target's non-capturing listeners.
 */
#include "platform/EventDispatcher.hpp"

#include <algorithm>

namespace platform {

// One counter serves all dispatchers and starts at 1, so handles are unique across objects and 0
// is never issued.
ListenerId EventDispatcher::_nextId = 1;

EventDispatcher::EventDispatcher() : _alive(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    *_alive = false;
    // Marks every entry removed, so a snapshot still running on the stack skips the rest.
    for (auto& [type, list] : _listeners)
        for (auto& entry : list) entry->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture,
                                             int priority) {
    auto entry = std::make_shared<Entry>(Entry{_nextId++, std::move(listener), useCapture, priority});
    auto& list = _listeners[type];
    // After every entry of the same or a higher priority: registration order within a priority.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
    list.insert(at, entry);
    return entry->id;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& [type, list] : _listeners) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->id == id; });
        if (it != list.end()) {
            (*it)->removed = true;
            // The flag is set before the erase, so a dispatch that copied the list earlier skips
            // this entry.
            list.erase(it);
            return true;
        }
    }
    return false;
}

bool EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto found = _listeners.find(type);
    if (found == _listeners.end()) return false;
    auto& list = found->second;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->id == id; });
    if (it == list.end()) return false;
    (*it)->removed = true;
    list.erase(it);
    return true;
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    auto found = _listeners.find(type);
    if (found == _listeners.end()) return;
    for (auto& entry : found->second) entry->removed = true;
    _listeners.erase(found);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto found = _listeners.find(type);
    return found != _listeners.end() && !found->second.empty();
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    for (const EventDispatcher* d = this; d; d = d->parentDispatcher())
        if (d->hasEventListener(type)) return true;
    return false;
}

bool EventDispatcher::runListeners(Event& event, bool capture) {
    auto found = _listeners.find(event.type());
    if (found == _listeners.end()) return true;
    // Copies only shared pointers, so listeners may add or remove entries without disturbing this
    // loop.
    const EntryList snapshot = found->second;
    const std::shared_ptr<bool> alive = _alive;
    event._currentTarget = this;
    for (const auto& entry : snapshot) {
        if (entry->removed || entry->useCapture != capture) continue;
        // The entry keeps its listener alive even if it is removed while running.
        const auto keep = entry;
        keep->listener(event);
        if (!*alive) return false;
        if (event._stoppedImmediate) break;
    }
    return true;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event._target = this;
    event._phase = Event::Phase::AT_TARGET;
    // Stop flags are reset on each dispatch, but a prevented default is kept, so redispatching a
    // prevented event returns false again.
    event._stopped = event._stoppedImmediate = false;
    runListeners(event, false);
    event._currentTarget = nullptr;
    event._phase = Event::Phase::NONE;
    return !event._defaultPrevented;
}

} // namespace platform
