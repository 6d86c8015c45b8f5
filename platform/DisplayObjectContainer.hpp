#pragma once
// A display object with children, drawn in index order (index 0 at the back).
//
// addChild(DisplayObject*) does not take ownership: the caller keeps the
// child alive (a destroyed child leaves the list by itself).
// addChild(std::shared_ptr) shares ownership: the container holds the
// reference while the object is its child and drops it on removal.
// Adding a child that has another parent first removes it there; adding a
// child already here moves it to the top.

#include <memory>
#include <vector>

#include "platform/DisplayObject.hpp"

namespace platform {

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    DisplayObject* addChild(DisplayObject* child);
    DisplayObject* addChild(const std::shared_ptr<DisplayObject>& child);
    // index is clamped to 0..numChildren().
    DisplayObject* addChildAt(DisplayObject* child, int index);
    DisplayObject* addChildAt(const std::shared_ptr<DisplayObject>& child, int index);

    // Removing an object that is not a child does nothing and returns null.
    // A shared child whose last reference the container held is destroyed on
    // removal: the returned pointer is then only good for comparison.
    DisplayObject* removeChild(DisplayObject* child);
    // Out-of-range index: null.
    DisplayObject* removeChildAt(int index);
    void removeChildren();

    bool contains(const DisplayObject* object) const; // itself or a descendant
    int numChildren() const { return static_cast<int>(_children.size()); }
    // Out-of-range index: null.
    DisplayObject* getChildAt(int index) const;
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    DisplayObject* getChildByName(const std::string& childName) const;

    bool mouseChildren = true;

protected:
    void setStage(Stage* stage) override;

private:
    friend class DisplayObject;

    struct Child {
        DisplayObject* object;
        std::shared_ptr<DisplayObject> keep; // set when the container shares ownership
    };

    DisplayObject* insert(DisplayObject* child, std::shared_ptr<DisplayObject> keep, int index);
    // Unlinks a child without dispatching or touching its stage.
    void detach(DisplayObject* child);

    std::vector<Child> _children;
};

} // namespace platform
