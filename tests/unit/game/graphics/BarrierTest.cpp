/*
 * Tests game::Barrier: its two blocks around the gap, their fade-in, and grabbing by touch and
 * mouse. Each barrier is placed as in the play scene, at (502, -449) with column width 20 and gap
 * 100. touchAt builds a TOUCH_BEGIN event that carries an id and local coordinates. The tests pass
 * such events to grab, letGo and getGrabPoint and then check currentTouchID and the stored grab
 * point.
 */
#include <gtest/gtest.h>

#include "game/graphics/Barrier.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "support/GameFixture.h"

namespace {

fw::TouchEvent touchAt(int id, double localX, double localY) {
    fw::TouchEvent e(fw::TouchEvent::TOUCH_BEGIN);
    e.touchPointID = id;
    e.localX = localX;
    e.localY = localY;
    return e;
}

class BarrierTest : public GameFixture {
protected:
    void SetUp() override {
        bootWith([] {});
        barrier = std::make_shared<game::Barrier>(20, 100);
        barrier->x = 502;
        barrier->y = -449;
    }
    std::shared_ptr<game::Barrier> barrier;
};

TEST_F(BarrierTest, BlocksSitAroundTheGap) {
    EXPECT_EQ(barrier->barrierBlockHeight, 768);
    // 768 + 100 + 768 = 1636. The bottom block starts at -449 + 768 + 100 = 419.
    EXPECT_EQ(barrier->height(), 1636);
    EXPECT_EQ(barrier->getTopRect(), fw::Rectangle(502, -449, 20, 768));
    EXPECT_EQ(barrier->getBottomRect(), fw::Rectangle(502, 419, 20, 768));
    barrier->y = -400;  // the rectangles follow the barrier
    // The rectangles are computed from the current y: -400 + 768 = 368, and 368 + 100 = 468.
    EXPECT_EQ(barrier->getTopRect().bottom(), 368);
    EXPECT_EQ(barrier->getBottomRect().top(), 468);
    EXPECT_EQ(barrier->graphicTop->alpha, 0);
    // The blocks start transparent and are fully shown within 700 ms.
    advance(700);
    EXPECT_EQ(barrier->graphicTop->alpha, 1);
    EXPECT_EQ(barrier->graphicBottom->alpha, 1);
}

// The range is twice the column width either side of the left edge, with no vertical test;
// localX is truncated before the test.
TEST_F(BarrierTest, GrabRange) {
    struct Case {
        double localX;
        bool holds;
    };
    // The reach is 502 ± 40, so 462 to 542. 461.9 truncates to 461 and misses; 542.9 truncates to
    // 542 and holds.
    const Case cases[] = {{462, true}, {461.9, false}, {461, false}, {542, true}, {542.9, true},
                          {543, false}, {512, true},   {502, true}};
    for (const auto& c : cases) {
        auto b = std::make_shared<game::Barrier>(20, 100);
        b->x = 502;
        b->y = -449;
        auto e = touchAt(5, c.localX, 700);
        b->grab(e);
        EXPECT_EQ(b->isGrabbed(), c.holds) << c.localX;
        // currentTouchID is -1 whenever nothing holds the barrier.
        EXPECT_EQ(b->currentTouchID, c.holds ? 5 : -1) << c.localX;
    }
}

TEST_F(BarrierTest, HoldsTheLatestTouchAndOnlyItsLiftLetsGo) {
    auto first = touchAt(1, 510, 100);
    barrier->grab(first);
    auto stored = barrier->getGrabPoint(first);
    // The grab point is the touch minus the barrier's corner: 510 - 502 = 8 and 100 - (-449) =
    // 549.
    EXPECT_EQ(*stored, fw::Point(8, 549));
    auto second = touchAt(2, 505, 300);
    barrier->grab(second);  // takes over
    EXPECT_EQ(barrier->currentTouchID, 2);
    EXPECT_EQ(*stored, fw::Point(3, 749)) << "one point object, overwritten in place";
    auto other = barrier->getGrabPoint(first);
    EXPECT_NE(other, stored);
    // For a touch that is not the holder, getGrabPoint returns a fresh (-1, -1).
    EXPECT_EQ(*other, fw::Point(-1, -1));
    EXPECT_NE(barrier->getGrabPoint(first), other) << "a new point on every call";

    barrier->letGo(first);
    EXPECT_TRUE(barrier->isGrabbed());
    EXPECT_EQ(*stored, fw::Point(3, 749));
    barrier->letGo(second);
    EXPECT_FALSE(barrier->isGrabbed());
    EXPECT_EQ(barrier->currentTouchID, -1);
    // When the holder lifts, the stored point is reset in place to (-1, -1), so earlier pointers
    // to it see the reset.
    EXPECT_EQ(*stored, fw::Point(-1, -1));
}

// A mouse event carries touch identifier 0.
TEST_F(BarrierTest, MouseEventsGrabAsTouchZero) {
    fw::MouseEvent down(fw::MouseEvent::MOUSE_DOWN);
    down.localX = 490;
    down.localY = 0;
    barrier->grab(down);
    EXPECT_TRUE(barrier->isGrabbed());
    EXPECT_EQ(barrier->currentTouchID, 0);
    // 490 is within 40 of 502. The grab point is 490 - 502 = -12 and 0 + 449 = 449.
    EXPECT_EQ(*barrier->getGrabPoint(down), fw::Point(-12, 449));
}

}  // namespace
