#include <gtest/gtest.h>

#include "unit/game/PlayFixture.h"

namespace {

struct Motion {
    const char* what;
    double x, y, vx, vy;      // before the frame (speed 0.1 px/ms, 17 ms)
    double x1, y1, vx1, vy1;  // after it
};

void PrintTo(const Motion& m, std::ostream* os) { *os << m.what; }

class GameMotionTest : public PlayFixture {
protected:
    // An untimed level, so nothing ends while the test looks.
    void run(const std::vector<double>& gaps, int balls = 1) {
        std::vector<BallSpec> specs(static_cast<size_t>(balls), BallSpec{"red", 1.0, 1.0});
        std::vector<std::string> zones(gaps.size() + 1, "red");
        show(makeLevel(0, zones, specs, gaps));
        startAndRun();
    }
    void expectMotion(const Motion& m) {
        auto ball = placeBall(0, m.x, m.y, m.vx, m.vy);
        frame(17);
        EXPECT_DOUBLE_EQ(ball->x, m.x1);
        EXPECT_DOUBLE_EQ(ball->y, m.y1);
        EXPECT_EQ(ball->velocityX, m.vx1);
        EXPECT_EQ(ball->velocityY, m.vy1);
    }
};

class PlayWalls : public GameMotionTest, public ::testing::WithParamInterface<Motion> {};

// A side wall sets the horizontal factor to exactly +-1 (dropping any speed-up); the top
// and bottom walls negate the vertical factor.
TEST_P(PlayWalls, PutTheBallBackInside) {
    run({});
    expectMotion(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayWalls,
    ::testing::Values(Motion{"left", 10, 300, -1, 1, 31, 301.7, 1, 1},
                      Motion{"right", 980, 300, 1, 1, 961, 301.7, -1, 1},
                      Motion{"top", 300, 5, 1, -1, 301.7, 31, 1, 1},
                      Motion{"bottom", 300, 660, 1, 1, 301.7, 645, 1, -1},
                      Motion{"left drops the speed-up", 10, 300, -1.5, 1, 31, 301.7, 1, 1},
                      Motion{"right drops the speed-up", 980, 300, 1.5, 1, 961, 301.7, -1, 1},
                      Motion{"above the top moving down is sent up", 300, 5, 1, 1, 301.7, 31, 1, -1},
                      Motion{"free flight", 300, 300, -1, 1, 298.3, 301.7, -1, 1}));

class BarrierBlocks : public GameMotionTest, public ::testing::WithParamInterface<Motion> {};

// The barrier at 512 with gap 100: top block up to y 319, bottom block from y 419, x 502-522.
TEST_P(BarrierBlocks, BounceTheBall) {
    run({100});
    expectMotion(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BarrierBlocks,
    ::testing::Values(Motion{"rising into the top block", 496, 320, 1, -1, 497.7, 319, 1, 1},
                      Motion{"falling, centre inside the bottom block", 496, 403, 1, 1, 497.7, 387, 1, -1},
                      Motion{"falling, centre not yet inside", 496, 380, 1, 1, 497.7, 381.7, 1, 1},
                      Motion{"right side into the top block", 470, 100, 1, 1, 470, 101.7, -1, 1},
                      Motion{"left side into the bottom block", 522.5, 500, -1, 1, 522, 501.7, 1, 1},
                      Motion{"through the gap", 496, 350, 1, 1, 497.7, 351.7, 1, 1}));

// Overlapping balls speed up sideways by 1 % per 17 ms frame, up to 2; the vertical factor stays.
TEST_F(GameMotionTest, OverlapSpeedsUpOnlyTheHorizontalFactor) {
    run({}, 2);
    auto a = placeBall(0, 300, 300, 1, 1);
    auto b = placeBall(1, 300, 300, 1.99, -1);
    frame(17);
    EXPECT_DOUBLE_EQ(a->velocityX, 1.01);
    EXPECT_EQ(a->velocityY, 1);
    EXPECT_EQ(b->velocityX, 2) << "clamped";
    EXPECT_EQ(b->velocityY, -1);
    placeBall(1, 600, 300, 1, -1);
    frame(17);
    EXPECT_DOUBLE_EQ(a->velocityX, 1.01) << "apart: no change";
}

// Balls move one after the other within a frame: each meets the balls before it where
// they have just moved, and the balls after it where they still stand. The jumper starts
// 20 px off (overlapping) and ends 35 px off (apart), within one move's sideways reach.
TEST_F(GameMotionTest, EachBallMeetsTheOthersWhereTheyStandWhenItsTurnComes) {
    run({}, 2);
    constexpr double kJump = 15.0 / 17;  // 15 px to the right in one 17 ms frame
    auto still = placeBall(0, 300, 300, 1, 1, 0);
    auto jumper = placeBall(1, 320, 300, 1, 0, kJump);
    frame(17);
    EXPECT_DOUBLE_EQ(still->velocityX, 1.01) << "it met the jumper where it stood before its move";
    EXPECT_EQ(jumper->velocityX, 1) << "it had moved away before its turn";

    jumper = placeBall(0, 320, 300, 1, 0, kJump);
    still = placeBall(1, 300, 300, 1, 1, 0);
    frame(17);
    EXPECT_EQ(jumper->velocityX, 1) << "it met the other where it stood, after its own move";
    EXPECT_EQ(still->velocityX, 1) << "it met the jumper where it had moved";
}

// Zones are judged by the barrier count, whatever the number of colours.
TEST_F(GameMotionTest, ZoneTestUsesTheBarrierCount) {
    show(makeLevel(0, {"red", "pink", "orange"}, {{"pink"}, {"orange"}}, {100}));
    startAndRun();
    struct Case {
        size_t ball;
        double x;
        bool home;
        int zone;
    };
    const Case cases[] = {
        {0, 600, true, 1},   // wholly in the judged pink zone 512-1024
        {0, 500, false, 1},  // straddles 512: nothing recorded, the last zone stays
        {0, 480, false, 0},  // wholly in the red zone (right edge 512 counts)
        {1, 900, false, 1},  // the drawn orange column lies inside judged zone 1
    };
    for (const auto& c : cases) {
        auto ball = game->balls[c.ball];
        ball->x = c.x;
        EXPECT_EQ(game->isBallInCorrectZone(ball), c.home) << c.x;
        EXPECT_EQ(ball->currentZone, c.zone) << c.x;
    }
}

// Self-playing mode lines the gap up with stray balls near the barrier.
TEST_F(GameMotionTest, SelfPlayingModeMeetsStrayBalls) {
    show(makeLevel(0, {"red", "pink"}, {{"red"}, {"pink"}}, {100}));
    startAndRun();
    auto barrier = game->barriers[0];
    const double y0 = barrier->y;
    auto red = placeBall(0, 700, 150, 1, 1);  // stray, centre 214 px right of the barrier
    placeBall(1, 530, 600, 1, 1);             // at home, close to the barrier
    game->tryToSolveForNearestBall(barrier, 17);
    EXPECT_EQ(barrier->y, 166 - barrier->height() * 0.5);
    red->x = 960;  // stray but 474 px away
    barrier->y = y0;
    game->tryToSolveForNearestBall(barrier, 17);
    EXPECT_EQ(barrier->y, y0);
}

}  // namespace
