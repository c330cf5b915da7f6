/*
 * Checks that Actuate tweens do not keep their display objects alive. An endless tween is dropped
 * without completing once nothing else owns its sprite. A sprite on the stage lives on while it is
 * tweened. reset clears every tween and timer and frees what their completions captured.
 */
#include "platform/display/DisplayObject.h"
#include "unit/tween/TweenFixture.h"

namespace {

using tween::Actuate;
using tween::Linear;
using tween::Prop;

class ActuateLifetimeTest : public TweenFixture {};

TEST_F(ActuateLifetimeTest, EndlessSpinEndsWithItsObject) {
    const long before = fw::DisplayObject::liveCount();
    int done = 0;
    {
        auto rays = sprite(0);
        Actuate::tween(rays, 10.5, {{Prop::Rotation, 359}}).ease(Linear::easeNone()).repeat().onComplete([&] {
            ++done;
        });
        Actuate::tween(rays, 0.7, {{Prop::Alpha, 0}}).delay(5.0);
        tick(100);
        // Both count as active, even though the alpha tween is still inside its 5 s delay.
        EXPECT_EQ(Actuate::activeCount(), 2u);
    }
    EXPECT_EQ(fw::DisplayObject::liveCount(), before);  // the tweens do not keep it alive
    // The next frame finds the sprite gone and drops both tweens.
    tick(17);
    EXPECT_EQ(Actuate::activeCount(), 0u);
    EXPECT_EQ(done, 0);
}

TEST_F(ActuateLifetimeTest, ObjectOnTheStageLivesOnWhileTheStageHoldsIt) {
    auto rays = sprite(0);
    fw::Lib::current()->addChild(rays);
    std::weak_ptr<fw::Sprite> watch = rays;
    Actuate::tween(rays, 1.0, {{Prop::Rotation, 359}}).ease(Linear::easeNone()).repeat();
    rays.reset();
    tick(500);
    ASSERT_FALSE(watch.expired());
    // 500 ms into a linear 1 s turn to 359 gives 179.5.
    EXPECT_DOUBLE_EQ(watch.lock()->rotation, 179.5);
    fw::Lib::current()->removeChild(watch.lock());
    tick(17);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Actuate::activeCount(), 0u);
}

TEST_F(ActuateLifetimeTest, ResetDropsEverythingAndWhatCompletionsHold) {
    auto held = std::make_shared<int>(0);
    Actuate::timer(1.0).onComplete([held] { ++*held; });
    Actuate::tween(sprite(0), 1.0, {{Prop::X, 1}}).onComplete([held] { ++*held; });
    Actuate::reset();
    EXPECT_EQ(Actuate::activeCount(), 0u);
    // A use_count of 1 shows that reset destroyed both completion lambdas and their copies of
    // held.
    EXPECT_EQ(held.use_count(), 1);
    tick(2000);
    EXPECT_EQ(*held, 0);
}

}  // namespace
