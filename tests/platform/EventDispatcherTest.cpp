/*
 * Exercises listener ordering, removal and typed listeners on a bare EventDispatcher, then event
 * flow through a stage, parent and child built by the DisplayChain fixture. Each listener appends
 * a letter to a shared string, so a whole dispatch is checked by comparing one string. The
 * fixture's capture listener and bubble listener both sit on the parent. The bubble listener
 * writes "B" or "P" depending on the event's target, which keeps the bubble and at-target phases
 * apart in the recorded string.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MouseEvent.hpp"
#include "platform/Sprite.hpp"
#include "platform/Stage.hpp"

using namespace platform;

namespace {

TEST(EventDispatcher, HigherPriorityFirstThenRegistrationOrder) {
    EventDispatcher d;
    std::string order;
    d.addEventListener("x", [&](Event&) { order += "a"; }, false, 0);
    d.addEventListener("x", [&](Event&) { order += "b"; }, false, 5);
    d.addEventListener("x", [&](Event&) { order += "c"; }, false, 0);
    d.addEventListener("x", [&](Event&) { order += "d"; }, false, -1);
    d.addEventListener("x", [&](Event&) { order += "e"; }, false, 5);
    d.dispatchEvent(Event("x"));
    // Priority 5 runs first, as b then e in registration order, then priority 0 as a then c, then
    // priority -1 as d.
    EXPECT_EQ(order, "beacd");
}

TEST(EventDispatcher, ListenersChangedDuringDispatchTakeEffectSafely) {
    EventDispatcher d;
    std::string order;
    ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        order += "1";
        d.removeEventListener(second);                          // removed: skipped in this dispatch
        d.addEventListener("x", [&](Event&) { order += "3"; }); // added: waits for the next one
    });
    // The first listener captures second by reference, so at dispatch it removes the id stored
    // here even though that id is assigned after the first listener was registered.
    second = d.addEventListener("x", [&](Event&) { order += "2"; });
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(order, "1");
    order.clear();
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(order, "13"); // the first listener ran again and added one more, which waits
}

TEST(EventDispatcher, RemovalByHandleAndTypeChecks) {
    EventDispatcher d;
    const ListenerId id = d.addEventListener("x", [](Event&) {});
    EXPECT_TRUE(d.hasEventListener("x"));
    // A handle given with the wrong type string removes nothing, so the listener is still there
    // for the next call.
    EXPECT_FALSE(d.removeEventListener("y", id));
    EXPECT_TRUE(d.removeEventListener("x", id));
    // The handle was already removed by the previous call, so a second removal reports false.
    EXPECT_FALSE(d.removeEventListener(id));
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, TypedListenerSkipsOtherEventKinds) {
    EventDispatcher d;
    int code = 0;
    d.addEventListener<KeyboardEvent>("keyDown", [&](KeyboardEvent& e) { code = e.keyCode; });
    // A plain Event with the same type string does not reach a listener typed for KeyboardEvent,
    // so code keeps its 0.
    d.dispatchEvent(Event("keyDown"));
    EXPECT_EQ(code, 0);
    // The listener reads keyCode, which this event carries as 65.
    d.dispatchEvent(KeyboardEvent("keyDown", true, false, 97, 65));
    EXPECT_EQ(code, 65);
}

TEST(EventDispatcher, ListenerMayDestroyItsDispatcher) {
    auto d = std::make_unique<EventDispatcher>();
    int later = 0;
    // Resetting the unique_ptr destroys the dispatcher in the middle of its own dispatch.
    d->addEventListener("x", [&](Event&) { d.reset(); });
    d->addEventListener("x", [&](Event&) { ++later; });
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(d, nullptr);
    // The listener registered after the destroying one never runs.
    EXPECT_EQ(later, 0);
}

TEST(EventDispatcher, CancelableEventsReportPreventedDefault) {
    EventDispatcher d;
    d.addEventListener("x", [](Event& e) { e.preventDefault(); });
    // The event is cancelable, so preventDefault takes hold and dispatchEvent returns false.
    EXPECT_FALSE(d.dispatchEvent(Event("x", false, true)));
    // The same listener on a non-cancelable event leaves the result true.
    EXPECT_TRUE(d.dispatchEvent(Event("x", false, false)));
}

// stage > parent > child, with listeners recording the phases they ran in.
struct DisplayChain : ::testing::Test {
    Stage stage;
    Sprite parent;
    Sprite child;
    std::string order;
    void SetUp() override {
        stage.root().addChild(&parent);
        parent.addChild(&child);
        // The trailing true registers this as a capturing listener, so it asserts that it only
        // ever runs in the capturing phase.
        parent.addEventListener("e", [&](Event& e) {
            EXPECT_EQ(e.eventPhase(), Event::Phase::CAPTURING);
            order += "C";
        }, true);
        parent.addEventListener("e", [&](Event& e) {
            EXPECT_EQ(e.currentTarget(), &parent);
            order += e.target() == &child ? "B" : "P";
        });
        child.addEventListener("e", [&](Event&) { order += "T"; });
    }
};

TEST_F(DisplayChain, CaptureTargetBubble) {
    child.dispatchEvent(Event("e", true));
    // The parent captures (C), the child runs at target (T), then the parent sees the bubble with
    // child as target (B).
    EXPECT_EQ(order, "CTB");
    order.clear();
    child.dispatchEvent(Event("e", false));
    // Capture still runs for a non-bubbling event, but the parent's bubble listener does not.
    EXPECT_EQ(order, "CT");
    order.clear();
    // A capturing listener does not run for events dispatched on its own object.
    parent.dispatchEvent(Event("e", true));
    EXPECT_EQ(order, "P");
}

TEST_F(DisplayChain, StopPropagationAtTargetEndsBubbling) {
    child.addEventListener("e", [](Event& e) { e.stopPropagation(); });
    child.dispatchEvent(Event("e", true));
    // The "T" listener, registered earlier on the same target, still runs; only the parent's
    // bubble step is cut off.
    EXPECT_EQ(order, "CT");
}

TEST_F(DisplayChain, StageEventsReachObjectsAddedAndDestroyed) {
    std::string seen;
    auto late = std::make_unique<Sprite>();
    late->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { seen += "+"; });
    late->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { seen += "-"; });
    auto lateChild = std::make_shared<Sprite>();
    lateChild->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { seen += "c"; });
    // late is not on the stage yet, so adding lateChild fires nothing.
    late->addChild(lateChild);
    // Attaching under the on-stage child fires ADDED_TO_STAGE on late first, then on its child.
    child.addChild(late.get());
    EXPECT_EQ(seen, "+c");
    EXPECT_EQ(lateChild->stage(), &stage);
    child.removeChild(late.get());
    // Only late has a removal listener, so removal adds a single "-".
    EXPECT_EQ(seen, "+c-");
    child.addChild(late.get());
    late.reset(); // a destroyed child leaves its parent
    EXPECT_EQ(child.numChildren(), 0);
    // lateChild is held by shared_ptr, so it outlives late and is left with no parent.
    EXPECT_EQ(lateChild->parent(), nullptr);
}

TEST_F(DisplayChain, KeyboardEventsGoToTheFocusAndBubbleToTheStage) {
    std::string seen;
    stage.addEventListener("keyDown", [&](Event&) { seen += "S"; });
    child.addEventListener("keyDown", [&](Event&) { seen += "F"; });
    KeyboardEvent key("keyDown", true, false, 97, 65);
    stage.dispatchKeyboardEvent(key);
    stage.focus = &child;
    stage.dispatchKeyboardEvent(key);
    // With no focus, only the stage hears the key (S); once child has focus it runs (F) and the
    // event bubbles up to the stage (S).
    EXPECT_EQ(seen, "SFS");
}

} // namespace
