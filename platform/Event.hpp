#pragma once
// Base of every event the platform dispatches: a type string ("resize",
// "enterFrame", "keyDown"...), whether it bubbles up the display list and
// whether its default action can be cancelled. The dispatcher fills in the
// target, the current target and the phase while the event travels.

#include <string>

namespace platform {

class EventDispatcher;

class Event {
public:
    // Plain event types the platform itself dispatches.
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    enum class Phase { NONE = 0, CAPTURING = 1, AT_TARGET = 2, BUBBLING = 3 };

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }

    // The object the event was dispatched on, and the object whose listeners
    // run now (an ancestor of the target during capture and bubbling).
    // Both are null outside a dispatch.
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }
    Phase eventPhase() const { return _phase; }

    // Only a cancelable event can be prevented.
    void preventDefault() { if (_cancelable) _defaultPrevented = true; }
    bool isDefaultPrevented() const { return _defaultPrevented; }

    // Stops after the listeners of the current object have run.
    void stopPropagation() { _stopped = true; }
    // Stops at once: no further listener runs, not even on this object.
    void stopImmediatePropagation() { _stopped = _stoppedImmediate = true; }
    bool propagationStopped() const { return _stopped; }
    bool immediatePropagationStopped() const { return _stoppedImmediate; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;

    std::string _type;
    bool _bubbles;
    bool _cancelable;
    bool _defaultPrevented = false;
    bool _stopped = false;
    bool _stoppedImmediate = false;
    Phase _phase = Phase::NONE;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
};

} // namespace platform
