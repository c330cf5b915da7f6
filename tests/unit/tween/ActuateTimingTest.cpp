/*
 * Drives Actuate tweens and timers through the fixture's clock and checks how time maps to values.
 * A zero step moves nothing, and a late frame lands where the clock says. Start values are read
 * when the delay ends, and final values are set exactly before the completion runs. The runner
 * listens for ENTER_FRAME only while it has work. A table of repeat and reflect cases, run through
 * one parameterised test, traces x frame by frame.
 */
#include <cmath>
#include <ostream>
#include <vector>

#include "tween/Easing.h"
#include "unit/tween/TweenFixture.h"

namespace {

using tween::Actuate;
using tween::Linear;
using tween::Prop;

class ActuateTimingTest : public TweenFixture {};

TEST_F(ActuateTimingTest, PausedClockMovesNothing) {
    auto s = sprite(0);
    int done = 0;
    Actuate::tween(s, 1.0, {{Prop::X, 100}, {Prop::Alpha, 0}}).onComplete([&] { ++done; });
    // Ten frames with no elapsed time leave the tween at its start and still active.
    for (int i = 0; i < 10; ++i) tick(0);
    EXPECT_EQ(s->x, 0);
    EXPECT_EQ(s->alpha, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Actuate::activeCount(), 1u);
}

TEST_F(ActuateTimingTest, RunsOnTheFrameworkLoop) {
    auto s = sprite(0);
    int done = 0;
    Actuate::tween(s, 0.5, {{Prop::X, 100}}).onComplete([&] { ++done; });
    // Time goes through app.advance here instead of tick, so the tween is driven by the
    // framework's own frame loop.
    app.advance(400);
    EXPECT_GT(s->x, 0);
    EXPECT_LT(s->x, 100);
    app.advance(200);
    EXPECT_EQ(s->x, 100);
    EXPECT_EQ(done, 1);
}

TEST_F(ActuateTimingTest, FollowsTheEaseOnTheClock) {
    auto s = sprite(0);
    Actuate::tween(s, 1.0, {{Prop::X, 100}});  // Expo.easeOut when none is named
    for (int t : {100, 300, 500}) {
        // Frames land at 100, 300 and 500 ms: a first step of 100 ms, then two of 200 ms.
        tick(t == 100 ? 100 : 200);
        // Progress is elapsed ms over 1000, so at 300 ms x must be 100 times expoOut(0.3).
        EXPECT_NEAR(s->x, 100 * tween::easing::expoOut(t / 1000.0), 1e-9) << "at " << t << " ms";
    }
}

TEST_F(ActuateTimingTest, LateFrameJumpsToTheRightPlace) {
    auto s = sprite(0);
    int done = 0;
    Actuate::tween(s, 1.0, {{Prop::X, 100}}).ease(Linear::easeNone()).onComplete([&] { ++done; });
    tick(250);
    EXPECT_DOUBLE_EQ(s->x, 25);
    tick(600);  // one frame for 600 ms
    // 250 + 600 = 850 ms of a linear 1 s tween gives 85.
    EXPECT_DOUBLE_EQ(s->x, 85);
    EXPECT_EQ(done, 0);
    tick(5000);  // far past the end: final value at once, the completion once
    EXPECT_EQ(s->x, 100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Actuate::activeCount(), 0u);
    tick(16);
    EXPECT_EQ(done, 1);
}

TEST_F(ActuateTimingTest, FinalValuesAreExactAndSetBeforeTheCompletion) {
    auto s = sprite(0.7);
    double seen = -1;
    Actuate::tween(s, 0.3, {{Prop::X, 0.1}}).ease(tween::Elastic::easeOut(0.1, 0.4)).onComplete([&] {
        seen = s->x;
    });
    // 25 frames of 16 ms pass 400 ms, beyond the 0.3 s end; the elastic ease overshoots near its
    // end, so exact equality needs the end value set outright.
    for (int i = 0; i < 25; ++i) tick(16);
    EXPECT_EQ(seen, 0.1);
    EXPECT_EQ(s->x, 0.1);
}

TEST_F(ActuateTimingTest, StartValuesAreReadWhenTheDelayEnds) {
    auto s = sprite(0);
    Actuate::tween(s, 1.0, {{Prop::X, 100}}).ease(Linear::easeNone()).delay(0.5);
    tick(100);
    EXPECT_EQ(s->x, 0);
    s->x = 50;  // moved by someone else during the delay
    tick(400);  // the delay ends on this frame: start value read, progress 0
    EXPECT_EQ(s->x, 50);
    tick(500);
    // The span now runs from the 50 read at the delay end, so half way gives 50 + 50 * 0.5 = 75.
    EXPECT_DOUBLE_EQ(s->x, 75);
    tick(500);
    EXPECT_EQ(s->x, 100);
}

TEST_F(ActuateTimingTest, DelayAndLateFrameCountFromTheDelayEnd) {
    auto s = sprite(0);
    Actuate::tween(s, 1.0, {{Prop::X, 100}}).ease(Linear::easeNone()).delay(0.5);
    tick(750);  // first frame after the delay is 250 ms late
    // 750 ms less the 500 ms delay leaves 250 ms of a linear 1 s tween, so x is 25.
    EXPECT_DOUBLE_EQ(s->x, 25);
}

TEST_F(ActuateTimingTest, ZeroDurationCompletesOnTheNextFrame) {
    auto s = sprite(0);
    int done = 0;
    Actuate::tween(s, 0, {{Prop::X, 40}}).onComplete([&] { ++done; });
    // Creating a zero-length tween changes nothing; the next frame, even with no time passed, sets
    // 40 and completes it.
    EXPECT_EQ(s->x, 0);
    EXPECT_EQ(done, 0);
    tick(0);
    EXPECT_EQ(s->x, 40);
    EXPECT_EQ(done, 1);
}

TEST_F(ActuateTimingTest, TimerCompletesOnTheFirstFrameAtOrAfterItsTime) {
    int done = 0;
    Actuate::timer(4.07).onComplete([&] { ++done; });
    // 4069 ms is 1 ms short of 4.07 s.
    tick(4069);
    EXPECT_EQ(done, 0);
    app.passTime(1);  // the time comes between frames: nothing happens until the frame
    EXPECT_EQ(done, 0);
    tick(0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Actuate::activeCount(), 0u);
}

// A still screen needs no frames: the runner listens for them only while something moves
// or waits, and a completion that starts the next tween keeps it listening.
TEST_F(ActuateTimingTest, TheRunnerListensForFramesOnlyWhileItHasWork) {
    auto stage = fw::Lib::stage();
    auto listening = [&] { return stage->hasEventListener(fw::Event::ENTER_FRAME); };
    auto s = sprite(0);
    // A sprite alone gives the runner nothing to do.
    EXPECT_FALSE(listening());

    Actuate::tween(s, 0.1, {{Prop::X, 100}}).ease(Linear::easeNone());
    EXPECT_TRUE(listening());
    tick(50);
    EXPECT_EQ(s->x, 50);
    tick(50);
    EXPECT_EQ(s->x, 100);
    // The runner stops listening on the frame that finishes its last tween.
    EXPECT_FALSE(listening());

    Actuate::tween(s, 0.1, {{Prop::X, 0}}).onComplete([&] {
        Actuate::timer(0.2).onComplete([&] { Actuate::tween(s, 0.1, {{Prop::X, 50}}).ease(Linear::easeNone()); });
    });
    // At 100 ms the tween ends and its completion starts a 0.2 s timer; 200 ms later the timer
    // starts the last tween, and 100 ms more ends it.
    tick(100);
    EXPECT_EQ(s->x, 0);
    EXPECT_TRUE(listening());  // the timer waits
    tick(200);
    tick(100);
    EXPECT_EQ(s->x, 50);
    EXPECT_FALSE(listening());
    EXPECT_EQ(Actuate::activeCount(), 0u);
}

struct RepeatCase {
    const char* name;
    int repeat;  // -1: for ever
    bool reflect;
    std::vector<std::pair<int, double>> xAt;  // clock ms -> x, frames in this order
    int completesAt;                          // ms; -1 never
};

// Lets gtest print the case name in test names and failure messages.
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

// Linear 0 -> 100 over 1 s.
const std::vector<RepeatCase> kRepeatCases = {
    {"once more, restarting", 1, false, {{500, 50}, {1250, 25}, {1900, 90}, {2000, 100}}, 2000},
    {"twice more, reflected", 2, true, {{500, 50}, {1250, 75}, {2250, 25}, {2999, 99.9}, {3000, 100}}, 3000},
    {"once more, reflected: ends at the start", 1, true, {{1500, 50}, {2000, 0}}, 2000},
    {"for ever, reflected", -1, true, {{1250, 75}, {2250, 25}, {9500, 50}, {60250, 25}}, -1},
    {"for ever, late frame over several passes", -1, true, {{3250, 75}}, -1},
    {"for ever, late frame over two passes", -1, true, {{2250, 25}, {4750, 75}}, -1},
    {"for ever, restarting", -1, false, {{1250, 25}, {7750, 75}}, -1},
    {"odd repeats passed in one late frame", 3, true, {{10000, 0}}, 10000},
    {"even repeats passed in one late frame", 2, true, {{10000, 100}}, 10000},
};

class ActuateRepeatTest : public TweenFixture, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(ActuateRepeatTest, RunsEachPassTheRightWay) {
    const auto& c = GetParam();
    auto s = sprite(0);
    int doneAt = -1;
    int clock = 0;
    // repeat(n) adds n passes after the first, and reflect runs every second pass backward: with 2
    // reflected repeats x goes 0 to 100, 100 to 0, then 0 to 100, so 1250 ms reads 75.
    auto h = Actuate::tween(s, 1.0, {{Prop::X, 100}}).ease(Linear::easeNone()).repeat(c.repeat).reflect(c.reflect);
    h.onComplete([&] { doneAt = clock; });
    for (const auto& [ms, x] : c.xAt) {
        // Table times are absolute, so each step is the gap from the previous entry; for example,
        // 1250 - 500 = 750 ms.
        const int dt = ms - clock;
        clock = ms;
        tick(dt);
        EXPECT_NEAR(s->x, x, 1e-9) << "at " << ms << " ms";
        // Before the completion time, and in endless cases, the completion must not have run yet.
        if (ms < c.completesAt || c.completesAt < 0) {
            EXPECT_EQ(doneAt, -1) << "at " << ms << " ms";
        }
    }
    // Endless cases expect -1, meaning the completion never ran; a case with 3 reflected repeats
    // ends at 0 after four passes at 4000 ms, and its completion comes on the 10000 ms frame.
    EXPECT_EQ(doneAt, c.completesAt);
}

INSTANTIATE_TEST_SUITE_P(Passes, ActuateRepeatTest, ::testing::ValuesIn(kRepeatCases));

TEST_F(ActuateTimingTest, EndlessSpinStartsEachTurnAgainFromZero) {
    auto s = sprite(0);
    Actuate::tween(s, 10.5, {{Prop::Rotation, 359}}).ease(Linear::easeNone()).repeat();
    tick(5250);
    EXPECT_DOUBLE_EQ(s->rotation, 179.5);
    // Each turn restarts from 0, so 15750 ms is again half way: 5250 of 10500.
    tick(10500);  // 15.75 s: half way through the second turn
    EXPECT_DOUBLE_EQ(s->rotation, 179.5);
    // 15750 + 5250 + 10500000 = 10521000 ms, exactly 1002 whole turns, so rotation is back at 0 up
    // to rounding.
    tick(5250 + 1000 * 10500);  // thousands of turns in one frame
    EXPECT_NEAR(s->rotation, 0, 1e-6);
    EXPECT_EQ(Actuate::activeCount(), 1u);
}

TEST_F(ActuateTimingTest, ZeroDurationForEverTakesOnePassPerFrame) {
    auto s = sprite(0);
    Actuate::tween(s, 0, {{Prop::X, 10}}).repeat().reflect();
    // Each frame completes exactly one pass even with no time passing: first to 10, then reflected
    // back to 0, and the endless tween stays active.
    tick(0);
    EXPECT_EQ(s->x, 10);
    tick(0);
    EXPECT_EQ(s->x, 0);
    EXPECT_EQ(Actuate::activeCount(), 1u);
}

TEST_F(ActuateTimingTest, WidthAndHeightScaleTheObject) {
    auto s = sprite(0);
    s->graphics.beginFill(0xFF0000);
    s->graphics.drawRect(0, 0, 100, 50);
    s->graphics.endFill();
    Actuate::tween(s, 1.0, {{Prop::Width, 200}, {Prop::Height, 25}}).ease(Linear::easeNone());
    tick(500);
    // The rectangle is 100 by 50, so half way the size is 150 by 37.5, which is scale 1.5 and
    // 0.75.
    EXPECT_NEAR(s->scaleX, 1.5, 1e-9);
    EXPECT_NEAR(s->scaleY, 0.75, 1e-9);
    tick(500);
    EXPECT_NEAR(s->width(), 200, 1e-9);
    EXPECT_NEAR(s->height(), 25, 1e-9);
}

}  // namespace
