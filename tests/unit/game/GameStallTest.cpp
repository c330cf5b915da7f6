// Long frames (a loaded machine, a stopped process) and a hidden window: the level keeps
// its time, and no ball passes through a barrier.
#include <gtest/gtest.h>

#include "platform/display/Lib.h"
#include "unit/game/PlayFixture.h"

namespace {

class GameStallTest : public PlayFixture {
protected:
    void runLevel(int timeLimit) {
        show(makeLevel(timeLimit, {"red", "pink"}, {{"red"}, {"pink"}}, {100}));
        startAndRun();
    }
};

// The barrier at 512 with gap 100: its top block spans x 502-522 and y up to 319. A fast
// ball (0.6 px/ms) 12 px to the left of it races right, one frame of each length.
TEST_F(GameStallTest, NoFrameCarriesABallThroughABarrier) {
    struct Case {
        int frameMs;
        int clockMoves;
        double vx;  // after the frame: +1 still on its way, -1 turned back by the block
    };
    const Case cases[] = {{17, 17, 1},      {34, 34, -1},     {100, 100, -1},
                          {250, 100, -1},   {1000, 100, -1},  {3000, 100, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameMs) + " ms");
        runLevel(0);
        auto ball = game->balls.at(0);
        const double width = ball->width();
        placeBall(0, 490 - width, 100, 1, 1, 0.6);
        placeBall(1, 900, 600, 1, 1, 0);
        const int before = fw::Lib::getTimer();
        frame(c.frameMs);
        EXPECT_EQ(fw::Lib::getTimer() - before, c.clockMoves);
        EXPECT_EQ(ball->velocityX, c.vx);
        EXPECT_LE(ball->x + width, 502) << "the ball went into or through the block";
        if (c.vx > 0) {
            // An ordinary frame is one move, as it always was.
            EXPECT_DOUBLE_EQ(ball->x, 490 - width + 0.6 * c.frameMs);
            EXPECT_DOUBLE_EQ(ball->y, 100 + 0.6 * c.frameMs);
        }
        TearDownScene();
    }
}

// Several frames' worth of time in one frame moves a free ball as far as those frames
// would, in moves of at most 20 ms.
TEST_F(GameStallTest, ALongFrameMovesAFreeBallAsFarAsOrdinaryFramesWould) {
    runLevel(0);
    auto ball = placeBall(0, 100, 100, 1, 1, 0.2);
    placeBall(1, 900, 600, 1, 1, 0);
    frame(68);
    EXPECT_NEAR(ball->x, 100 + 0.2 * 68, 1e-9);
    EXPECT_NEAR(ball->y, 100 + 0.2 * 68, 1e-9);
}

// The random level's balls go up to 1.4 px/ms sideways at the full speed-up: in one 17 ms
// move the side probe would pass the block, or the centre follow it in, and the ball be
// pushed into the gap. An ordinary frame of such a ball is played in shorter moves.
TEST_F(GameStallTest, AFastBallTurnsBackAtABlockInAnOrdinaryFrame) {
    struct Case {
        const char* what;
        double x, vx, speed;
    };
    const Case cases[] = {{"right, 23.8 px a frame", 469, 2, 0.7},
                          {"right, 18.7 px a frame", 469, 2, 0.55},
                          {"left, 23.8 px a frame", 522, -2, 0.7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runLevel(0);
        auto ball = placeBall(0, c.x, 100, c.vx, 1, c.speed);
        placeBall(1, 900, 600, 1, 1, 0);
        frame(17);
        EXPECT_EQ(ball->velocityX, c.vx > 0 ? -1 : 1) << "not turned back";
        const bool onItsSide = c.vx > 0 ? ball->x + ball->width() <= 502 : ball->x >= 522;
        EXPECT_TRUE(onItsSide) << "the ball went into or through the block: x " << ball->x;
        EXPECT_DOUBLE_EQ(ball->y, 100 + c.speed * 17);
        TearDownScene();
    }
}

// Hidden for ten seconds in a timed level: the timer bar and the balls go on from where
// they were when the window comes back.
TEST_F(GameStallTest, AHiddenWindowsLevelLosesNoTime) {
    runLevel(60);
    frame(17);
    const double passed = game->timerBar->timePassed;
    auto ball = game->balls.at(0);
    const double x = ball->x, y = ball->y;
    backend().setActive(false);
    for (int t = 0; t < 10000; t += 250) frame(250);
    backend().setActive(true);
    EXPECT_EQ(game->timerBar->timePassed, passed);
    EXPECT_EQ(ball->x, x);
    EXPECT_EQ(ball->y, y);
    frame(17);
    EXPECT_DOUBLE_EQ(game->timerBar->timePassed, passed + 17);
}

}  // namespace
