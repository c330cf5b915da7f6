#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/runtime/Runtime.h"
#include "tween/TweenRunner.h"

namespace {

using tween::Linear;
using tween::Prop;
using tween::TweenRunner;

// A runner of its own needs neither a stage nor a runtime: its clock moves by advance().
TEST(TweenRunnerTest, MovesATweenByTheTimeItIsAdvancedWithNoStage) {
    ASSERT_EQ(fw::Runtime::find(), nullptr);
    TweenRunner runner;
    auto s = std::make_shared<fw::Sprite>();
    int done = 0;
    runner.tween(s, 1.0, {{Prop::X, 100}, {Prop::Alpha, 0}}).ease(Linear::easeNone()).onComplete([&] { ++done; });
    runner.advance(250);
    EXPECT_DOUBLE_EQ(s->x, 25);
    EXPECT_DOUBLE_EQ(s->alpha, 0.75);
    runner.advance(749);
    EXPECT_DOUBLE_EQ(s->x, 99.9);
    EXPECT_EQ(done, 0);
    runner.advance(1);
    EXPECT_DOUBLE_EQ(s->x, 100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(runner.activeCount(), 0u);
    EXPECT_EQ(runner.now(), 1000);
}

// A timer completes on the first step at or after its time, once, whatever the step sizes.
TEST(TweenRunnerTest, TimerCompletesOnTheFirstStepAtOrAfterItsDelay) {
    const struct {
        int step;
        int firedAt;
    } cases[] = {{100, 500}, {17, 510}, {500, 500}, {600, 600}};
    for (const auto& c : cases) {
        TweenRunner runner;
        int fired = 0;
        int firedAt = -1;
        auto handle = runner.timer(0.5).onComplete([&] {
            ++fired;
            firedAt = runner.now();
        });
        while (runner.now() < 1000) runner.advance(c.step);
        EXPECT_EQ(fired, 1) << "steps of " << c.step;
        EXPECT_EQ(firedAt, c.firedAt) << "steps of " << c.step;
        EXPECT_FALSE(handle.active());
        EXPECT_EQ(runner.activeCount(), 0u);
    }
}

// What a completion starts begins at the runner's time of that step; another runner's
// tweens stay where they are.
TEST(TweenRunnerTest, CompletionStartsTheNextTweenOnTheSameRunnersClock) {
    TweenRunner runner;
    TweenRunner other;
    auto s = std::make_shared<fw::Sprite>();
    auto still = std::make_shared<fw::Sprite>();
    other.tween(still, 1.0, {{Prop::X, 100}});
    runner.timer(0.2).onComplete([&] { runner.tween(s, 0.1, {{Prop::X, 10}}).ease(Linear::easeNone()); });
    runner.advance(200);
    EXPECT_EQ(runner.activeCount(), 1u);
    runner.advance(50);
    EXPECT_DOUBLE_EQ(s->x, 5);
    EXPECT_DOUBLE_EQ(still->x, 0);
    EXPECT_EQ(other.activeCount(), 1u);
}

// Stopping with completion on a runner of its own: the tween jumps to its end at once.
TEST(TweenRunnerTest, StopWithCompletionJumpsToTheEnd) {
    TweenRunner runner;
    auto s = std::make_shared<fw::Sprite>();
    int done = 0;
    runner.tween(s, 1.0, {{Prop::Y, 40}}).onComplete([&] { ++done; });
    runner.advance(100);
    runner.stop(s, {}, true);
    EXPECT_DOUBLE_EQ(s->y, 40);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(runner.activeCount(), 0u);
}

}  // namespace
