#pragma once
// Keeps listeners by event type and dispatches events to them.
//
// Order: higher priority first, equal priorities in registration order.
// A dispatch runs over a snapshot of the listeners taken when it reaches an
// object: a listener added meanwhile waits for the next dispatch, a listener
// removed meanwhile is skipped. A listener may destroy the dispatcher it runs
// on; the dispatch then stops quietly.
//
// Display objects (DisplayObject) extend this with the capture and bubbling
// phases along their parent chain: parentDispatcher() names the next object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Event.hpp"

namespace platform {

// Identifies one registration; 0 is never handed out.
using ListenerId = std::uint64_t;

class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers a listener; a capturing listener runs only in the capture
    // phase of events dispatched on descendants. Returns the removal handle.
    ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                                int priority = 0);

    // Same, for a listener of a derived event kind. The listener is skipped for
    // an event of another kind.
    template <class E, class F>
        requires(!std::is_same_v<E, Event>)
    ListenerId addEventListener(const std::string& type, F&& listener, bool useCapture = false,
                                int priority = 0) {
        return addEventListener(
            type,
            [fn = std::forward<F>(listener)](Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e)) fn(*typed);
            },
            useCapture, priority);
    }

    // Removes one registration; an unknown or already removed handle is ignored.
    // Returns whether a listener was removed.
    bool removeEventListener(ListenerId id);
    // Same, checking the type as well (a handle of another type is ignored).
    bool removeEventListener(const std::string& type, ListenerId id);
    // Removes every listener of the type (both phases).
    void removeEventListeners(const std::string& type);

    // Whether this object itself has a listener of the type.
    bool hasEventListener(const std::string& type) const;
    // Whether this object or an ancestor has one (display objects).
    bool willTrigger(const std::string& type) const;

    // Dispatches the event with this object as target. Returns false when a
    // listener prevented the default action of a cancelable event.
    virtual bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    // Stays true while this dispatcher exists: lets a caller that holds raw
    // pointers across listener calls notice that one was destroyed.
    std::shared_ptr<const bool> liveness() const { return _alive; }

    // Next object up the display list for capture and bubbling; none here.
    virtual EventDispatcher* parentDispatcher() const { return nullptr; }

protected:
    // Runs this object's listeners of one phase (capturing or not) with this
    // object as current target; returns false when one of them destroyed it.
    bool runListeners(Event& event, bool capture);

    // False once this dispatcher is destroyed; dispatches hold a copy.
    std::shared_ptr<bool> _alive;

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool useCapture;
        int priority;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    std::unordered_map<std::string, EntryList> _listeners;
    static ListenerId _nextId;
};

} // namespace platform
