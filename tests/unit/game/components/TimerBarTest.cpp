/*
 * Checks the timer bar that shrinks its progress picture as a 60000 ms limit runs out. The fixture
 * boots the game, builds a fresh bar and moves a test clock before each frame call. Because of
 * that, timePassed, the remaining percentage and the drawn width can be compared with exact
 * numbers. The tests cover the starting layout, start, pause and resume, drain, the frame of
 * expiry and destroy.
 */
#include <gtest/gtest.h>

#include "game/components/TimerBar.h"
#include "platform/display/Lib.h"
#include "support/GameFixture.h"

namespace {

// Drives the bar's own frame handler with a clock the test moves, so every gap is exact.
class TimerBarTest : public GameFixture {
protected:
    void SetUp() override {
        bootWith([] {});
        bar = std::make_shared<game::TimerBar>(60000);
    }
    // Moves the clock first and only then calls the frame handler, so the handler sees exactly ms
    // since the previous tick.
    void tick(int ms) {
        passTime(ms);
        fw::Event e(fw::Event::ENTER_FRAME);
        bar->this_onEnterFrame(e);
    }
    double shownWidth() const { return bar->progressBarGraphic->width(); }

    std::shared_ptr<game::TimerBar> bar;
};

TEST_F(TimerBarTest, BuiltFullAndIdle) {
    EXPECT_EQ(bar->maximumWidth, 400);
    EXPECT_EQ(shownWidth(), 400);
    EXPECT_EQ(bar->progressBarGraphic->x, 30);  // round(440/2 - 400/2 + 10)
    EXPECT_EQ(bar->progressBarGraphic->y, 10);  // round(44/2 - 24/2)
    EXPECT_EQ(bar->getChildAt(1), bar->maskGraphic) << "the frame picture lies over the bar";
    tick(5000);
    EXPECT_EQ(bar->timePassed, 0) << "nothing counts before start";
    bar->timePassed = 1234;
    bar->start();
    EXPECT_EQ(bar->timePassed, 0);
    EXPECT_EQ(bar->startTime, 0);
}

TEST_F(TimerBarTest, HalfTheTimeGivesHalfTheBar) {
    bar->start();
    // 1000 ticks of 30 ms make 30000 ms, half of the 60000 ms limit, so 50 percent remains and the
    // bar is 200 of 400 wide.
    for (int i = 0; i < 1000; ++i) tick(30);
    EXPECT_DOUBLE_EQ(bar->getPercentageTimeRemaining(), 50);
    EXPECT_DOUBLE_EQ(shownWidth(), 200);
}

// Expiry comes one frame after the limit is reached; on that frame the width comes from a
// value below zero.
TEST_F(TimerBarTest, ExpiresTheFrameAfterTheLimit) {
    bar->start();
    tick(59992);
    tick(16);
    EXPECT_FALSE(bar->expired);
    // 59992 + 16 = 60008 ms have passed: (60000 - 60008) / 60000 x 100 = -0.0133 percent, and
    // scaleX is that value divided by 100.
    EXPECT_NEAR(bar->getPercentageTimeRemaining(), -0.0133, 1e-4);
    EXPECT_NEAR(bar->progressBarGraphic->scaleX, -0.000133, 1e-6);
    tick(16);
    EXPECT_TRUE(bar->expired);
    EXPECT_FALSE(bar->started);
    EXPECT_EQ(shownWidth(), 0);
    const double counted = bar->timePassed;
    tick(16);
    EXPECT_EQ(bar->timePassed, counted);
}

TEST_F(TimerBarTest, PausedTimeIsNeverCounted) {
    bar->start();
    tick(1000);
    bar->pause();
    for (int i = 0; i < 500; ++i) tick(20);  // 10 s
    bar->resume();
    tick(17);
    // 1000 ms before the pause plus 17 ms after resume; the 10 s of paused frames add nothing.
    EXPECT_EQ(bar->timePassed, 1017);
}

TEST_F(TimerBarTest, DrainEmptiesTheRestInHalfTheSeconds) {
    bar->start();
    tick(30000);
    bar->pause();
    bar->drain(7.0);
    EXPECT_FALSE(bar->paused) << "drain resumes";
    EXPECT_TRUE(bar->timerWasDrained);
    EXPECT_DOUBLE_EQ(bar->timeAcceleration, 30000.0 / 7.0 / 1000 * 2);
    EXPECT_NEAR(bar->timeAcceleration, 8.5714285, 1e-6);
    // Half of 7 s is 3.5 s, or 175 frames of 20 ms; at 8.5714 times speed they count 30000 ms,
    // exactly the time that was left.
    for (int i = 0; i < 175; ++i) tick(20);  // 3.5 s
    EXPECT_NEAR(bar->getPercentageTimeRemaining(), 0, 1e-9);
    EXPECT_FALSE(bar->expired);
    tick(20);
    EXPECT_TRUE(bar->expired);
}

TEST_F(TimerBarTest, DestroyReleasesPicturesAndListener) {
    bar->start();
    bar->destroy();
    EXPECT_EQ(bar->numChildren(), 0);
    EXPECT_EQ(bar->progressBarGraphic, nullptr);
    EXPECT_EQ(bar->maskGraphic, nullptr);
    EXPECT_FALSE(bar->hasEventListener(fw::Event::ENTER_FRAME));
}

}  // namespace
