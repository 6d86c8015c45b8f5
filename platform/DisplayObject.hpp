#pragma once
// A node of the display list: position and transform relative to its parent,
// alpha and visibility. Plain CPU object: it can exist before any window.
//
// Ownership: a container does not own a child it was given by pointer; a
// child that is destroyed leaves its parent by itself, and a container that
// is destroyed lets its children go. (A container given a shared_ptr keeps
// the child alive while it is a child; see DisplayObjectContainer.)
//
// Events dispatched on a display object travel the parent chain: capture
// from the stage down, the target, then bubbling back up when the event bubbles.

#include <string>

#include "platform/BlendMode.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Matrix.hpp"
#include "platform/Point.hpp"

namespace platform {

class DisplayObjectContainer;
class Stage;

class DisplayObject : public EventDispatcher {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    // Position in the parent's space, pixels.
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    // Degrees, clockwise on screen.
    double rotation = 0;
    // 0 (transparent) to 1 (opaque).
    double alpha = 1;
    bool visible = true;
    std::string name;
    // How the presenter composites this object over what lies behind it.
    BlendMode blendMode = BlendMode::NORMAL;

    DisplayObjectContainer* parent() const { return _parent; }
    // The stage this object is on, or null when it is not on the stage.
    Stage* stage() const { return _stage; }

    // The local transform: scale, then rotation, then translation.
    Matrix localMatrix() const;
    // The transform from this object's space to the stage's.
    Matrix concatenatedMatrix() const;

    // The stage's mouse position in this object's space.
    double mouseX() const;
    double mouseY() const;
    Point globalToLocal(const Point& p) const;
    Point localToGlobal(const Point& p) const;

    EventDispatcher* parentDispatcher() const override;
    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

protected:
    friend class DisplayObjectContainer;
    friend class Stage;

    // Called by the container; sets the stage for this object and its
    // descendants and dispatches "addedToStage"/"removedFromStage".
    virtual void setStage(Stage* stage);

    DisplayObjectContainer* _parent = nullptr;
    Stage* _stage = nullptr;
};

} // namespace platform
