/*
 * Checks how fingers and a real mouse reach the stage as touch events, mouse events or both,
 * depending on Multitouch::inputMode. The fixture marks the backend as a touch device before
 * booting, then records every stage touch and mouse event, in arrival order, as one string list.
 * Touch ids go into a second list that take() never clears, so ids[n] is the id of the n-th touch
 * event since setup. Tests feed finger phases and drags through the fixture and compare the
 * drained list against strings built by touch().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Lib.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/ui/Multitouch.h"
#include "support/HeadlessFixture.h"

namespace {

using fw::MouseEvent;
using fw::TouchEvent;

// Every touch and mouse event that reaches the stage, as "type" or "type id".
class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.backend().setTouchDevice(true);
        fx.boot();
        auto stage = fw::Lib::stage();
        for (const char* t : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END})
            stage->addEventListener(t, [this](fw::Event& e) {
                auto& te = static_cast<TouchEvent&>(e);
                events.push_back(te.type() + " " + std::to_string(te.touchPointID));
                ids.push_back(te.touchPointID);
            });
        for (const char* t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP})
            stage->addEventListener(t, [this](fw::Event& e) { events.push_back(e.type()); });
    }

    // Hands back what was heard since the last call and empties the list, so each expectation sees
    // only the steps just before it; ids keeps growing.
    std::vector<std::string> take() {
        auto out = events;
        events.clear();
        return out;
    }
    static std::string touch(const char* type, int id) { return std::string(type) + " " + std::to_string(id); }

    HeadlessFixture fx;
    std::vector<std::string> events;
    std::vector<int> ids;
};

using V = std::vector<std::string>;

TEST_F(TouchInputTest, TouchSupportFollowsTheMachine) {
    EXPECT_TRUE(fw::Multitouch::supportsTouchEvents());
    fx.backend().setTouchDevice(false);
    EXPECT_FALSE(fw::Multitouch::supportsTouchEvents());
}

TEST_F(TouchInputTest, InTouchPointModeOnlyThePrimaryFingerAlsoDrivesTheMouse) {
    fw::Multitouch::inputMode = fw::MultitouchInputMode::TOUCH_POINT;

    fx.touch(7, TouchPhase::Begin, 10, 10);
    ASSERT_EQ(ids.size(), 1u);
    int first = ids[0];
    EXPECT_NE(first, 0);  // 0 is the real mouse
    EXPECT_EQ(take(), (V{touch(TouchEvent::TOUCH_BEGIN, first), MouseEvent::MOUSE_DOWN}));

    fx.touch(8, TouchPhase::Begin, 50, 50);
    ASSERT_EQ(ids.size(), 2u);
    int second = ids[1];
    EXPECT_NE(second, first);
    EXPECT_EQ(take(), (V{touch(TouchEvent::TOUCH_BEGIN, second)}));

    // The second finger's move gives only a touch event; the first finger's move also gives a
    // mouse move, because the first finger is the primary one.
    fx.touch(8, TouchPhase::Move, 60, 60);
    fx.touch(7, TouchPhase::Move, 20, 20);
    EXPECT_EQ(take(), (V{touch(TouchEvent::TOUCH_MOVE, second), touch(TouchEvent::TOUCH_MOVE, first),
                         MouseEvent::MOUSE_MOVE}));

    // Ends come in reverse order, and the mouse up follows only the primary finger's end.
    fx.touch(8, TouchPhase::End, 60, 60);
    fx.touch(7, TouchPhase::End, 20, 20);
    EXPECT_EQ(take(), (V{touch(TouchEvent::TOUCH_END, second), touch(TouchEvent::TOUCH_END, first),
                         MouseEvent::MOUSE_UP}));
}

TEST_F(TouchInputTest, InTouchPointModeARealMouseGivesTouchPointZeroAndMouseEvents) {
    fw::Multitouch::inputMode = fw::MultitouchInputMode::TOUCH_POINT;

    // A real mouse drag shows up as touch point 0, with each touch event followed by its mouse
    // event.
    fx.drag(100, 100, 100, 200, 1);

    EXPECT_EQ(take(), (V{touch(TouchEvent::TOUCH_BEGIN, 0), MouseEvent::MOUSE_DOWN, touch(TouchEvent::TOUCH_MOVE, 0),
                         MouseEvent::MOUSE_MOVE, touch(TouchEvent::TOUCH_END, 0), MouseEvent::MOUSE_UP}));
}

TEST_F(TouchInputTest, WithoutTouchPointModeAFingerIsOnlyAMouse) {
    // Default mode: only the first finger down is turned into mouse input, so two overlapping
    // fingers give a single down and up.
    fx.touch(3, TouchPhase::Begin, 10, 10);
    fx.touch(4, TouchPhase::Begin, 20, 20);  // a second finger does nothing then
    fx.touch(3, TouchPhase::End, 10, 10);
    fx.touch(4, TouchPhase::End, 20, 20);

    EXPECT_EQ(take(), (V{MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP}));
}

}  // namespace
