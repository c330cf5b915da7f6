#include <gtest/gtest.h>

#include "game/graphics/BarrierDrag.h"

namespace {

using game::BarrierDrag;

// The play scene's barrier centred on x 512 with gap 100: top-left corner (502, -449), gap
// from y 319 to 419, walls at 30 and 678, reach 40 (twice the column width).
constexpr double kLeft = 502;
constexpr double kTop = -449;
constexpr double kReach = 40;
constexpr BarrierDrag::Gap kGap{768, 100};
constexpr BarrierDrag::Walls kWalls{30, 678};

TEST(BarrierDragTest, TakesHoldWithinReachOfTheLeftEdgeAtAnyHeight) {
    struct Case {
        int pressX, pressY;
        bool holds;
    };
    const Case cases[] = {{462, 700, true},  {461, 700, false}, {542, 700, true}, {543, 700, false},
                          {502, -5000, true}, {502, 5000, true}};
    for (const auto& c : cases) {
        BarrierDrag drag;
        drag.grab(7, c.pressX, c.pressY, kLeft, kTop, kReach);
        EXPECT_EQ(drag.held().has_value(), c.holds) << c.pressX << ", " << c.pressY;
        if (c.holds) {
            EXPECT_EQ(*drag.held(), (BarrierDrag::Grab{7, c.pressX - kLeft, c.pressY - kTop}));
        }
    }
}

// The last touch to press holds the barrier; only its lift lets go.
TEST(BarrierDragTest, LaterTouchTakesOverAndOnlyItsLiftLetsGo) {
    BarrierDrag drag;
    drag.grab(1, 510, 100, kLeft, kTop, kReach);
    drag.grab(2, 505, 300, kLeft, kTop, kReach);
    EXPECT_FALSE(drag.heldBy(1).has_value());
    EXPECT_EQ(drag.heldBy(2), (BarrierDrag::Grab{2, 3, 749}));
    drag.grab(3, 600, 300, kLeft, kTop, kReach);  // out of reach: the hold stays
    EXPECT_EQ(drag.heldBy(2), (BarrierDrag::Grab{2, 3, 749}));
    drag.letGo(1);
    EXPECT_TRUE(drag.held().has_value());
    drag.letGo(2);
    EXPECT_FALSE(drag.held().has_value());
}

// A gap may touch the walls but not cross them; a refused move is undone whole, the barrier
// does not stop at the wall.
TEST(BarrierDragTest, FollowKeepsTheGapBetweenTheWalls) {
    struct Case {
        int pressY, touchY;
        double y;  // where the barrier is left; -449 when the move is refused
    };
    const Case cases[] = {{700, 411, -738}, {700, 410, -449}, {100, 359, -190},
                          {100, 360, -449}, {100, 150, -399}, {700, 700, -449}};
    for (const auto& c : cases) {
        BarrierDrag drag;
        drag.grab(0, 512, c.pressY, kLeft, kTop, kReach);
        EXPECT_EQ(drag.follow(0, c.touchY, kTop, kGap, kWalls), c.y) << c.pressY << " -> " << c.touchY;
    }
}

TEST(BarrierDragTest, OnlyTheHoldingTouchMovesTheBarrier) {
    BarrierDrag drag;
    EXPECT_EQ(drag.follow(0, 300, kTop, kGap, kWalls), kTop) << "free";
    drag.grab(4, 512, 200, kLeft, kTop, kReach);
    EXPECT_EQ(drag.follow(5, 300, kTop, kGap, kWalls), kTop) << "another touch";
    EXPECT_EQ(drag.follow(4, 300, kTop, kGap, kWalls), -349);
    drag.letGo(4);
    EXPECT_EQ(drag.follow(4, 250, kTop, kGap, kWalls), kTop) << "after the lift";
}

// A hold taken one pixel above and left of the corner is a hold like any other.
TEST(BarrierDragTest, AHoldAtMinusOneMinusOneStillCarries) {
    BarrierDrag drag;
    drag.grab(0, 501, -450, kLeft, kTop, kReach);
    ASSERT_EQ(drag.held(), (BarrierDrag::Grab{0, -1, -1}));
    EXPECT_EQ(drag.follow(0, -399, kTop, kGap, kWalls), -398);
}

}  // namespace
