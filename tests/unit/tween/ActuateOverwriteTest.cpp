#include <string>
#include <vector>

#include "unit/tween/TweenFixture.h"

namespace {

using tween::Actuate;
using tween::Linear;
using tween::Prop;

class ActuateOverwriteTest : public TweenFixture {};

constexpr double W = 1024;

// Two cross-fades in a row, the completion on the incoming object's tween each time: the
// second fade takes B's alpha away from the first, so the first completion never comes.
TEST_F(ActuateOverwriteTest, TwoFadesInARowCompleteOnce) {
    auto a = sprite(0, 1), b = sprite(0, 0), c = sprite(0, 0);
    std::vector<std::string> done;
    Actuate::tween(a, 2.0, {{Prop::Alpha, 0}});
    Actuate::tween(b, 2.0, {{Prop::Alpha, 1}}).onComplete([&] { done.push_back("B in"); });
    tick(500);
    Actuate::tween(b, 2.0, {{Prop::Alpha, 0}});
    Actuate::tween(c, 2.0, {{Prop::Alpha, 1}}).onComplete([&] { done.push_back("C in"); });
    for (int i = 0; i < 300; ++i) tick(17);
    EXPECT_EQ(done, std::vector<std::string>{"C in"});
    EXPECT_EQ(a->alpha, 0);
    EXPECT_EQ(b->alpha, 0);
    EXPECT_EQ(c->alpha, 1);
    EXPECT_EQ(Actuate::activeCount(), 0u);
}

// Two slides to the left, the completion on the outgoing object's tween each time: the
// first rides on A, which nothing overwrites, so both completions come.
TEST_F(ActuateOverwriteTest, TwoSlidesToTheLeftCompleteTwice) {
    auto a = sprite(0), b = sprite(W), c = sprite(W);
    std::vector<std::string> done;
    Actuate::tween(a, 2.0, {{Prop::X, -W}}).onComplete([&] { done.push_back("A out"); });
    Actuate::tween(b, 2.0, {{Prop::X, 0}});
    tick(500);
    Actuate::tween(b, 2.0, {{Prop::X, -W}}).onComplete([&] { done.push_back("B out"); });
    Actuate::tween(c, 2.0, {{Prop::X, 0}});
    tick(1500);
    EXPECT_EQ(done, std::vector<std::string>{"A out"});
    tick(500);
    EXPECT_EQ(done, (std::vector<std::string>{"A out", "B out"}));
    EXPECT_EQ(a->x, -W);
    EXPECT_EQ(b->x, -W);
    EXPECT_EQ(c->x, 0);
}

TEST_F(ActuateOverwriteTest, TakesOnlyTheNamedProperties) {
    auto s = sprite(0, 1);
    int firstDone = 0;
    Actuate::tween(s, 1.0, {{Prop::X, 100}, {Prop::Alpha, 0}}).ease(Linear::easeNone()).onComplete([&] {
        ++firstDone;
    });
    tick(500);
    Actuate::tween(s, 1.0, {{Prop::X, -100}}).ease(Linear::easeNone());
    tick(500);
    EXPECT_EQ(s->alpha, 0);  // the first tween still owns alpha and ends normally
    EXPECT_DOUBLE_EQ(s->x, -25);  // from 50, where the new tween took over
    EXPECT_EQ(firstDone, 1);
}

TEST_F(ActuateOverwriteTest, ReachesTweensStillInTheirDelay) {
    auto s = sprite(0);
    int firstDone = 0;
    Actuate::tween(s, 1.0, {{Prop::X, 100}}).delay(1.0).onComplete([&] { ++firstDone; });
    Actuate::tween(s, 0.5, {{Prop::X, 30}});
    for (int i = 0; i < 30; ++i) tick(100);
    EXPECT_EQ(s->x, 30);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(Actuate::activeCount(), 0u);
}

TEST_F(ActuateOverwriteTest, WithoutOverwriteBothRunAndTheLaterWins) {
    auto s = sprite(0);
    int done = 0;
    Actuate::tween(s, 1.0, {{Prop::X, 100}}).onComplete([&] { ++done; });
    Actuate::tween(s, 2.0, {{Prop::X, 50}}, false).onComplete([&] { ++done; });
    tick(1000);
    EXPECT_EQ(done, 1);
    tick(1000);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(s->x, 50);
}

TEST_F(ActuateOverwriteTest, OtherObjectsAndTimersAreLeftAlone) {
    auto s = sprite(0), other = sprite(0);
    int done = 0;
    Actuate::timer(1.0).onComplete([&] { ++done; });
    Actuate::tween(other, 1.0, {{Prop::X, 10}}).onComplete([&] { ++done; });
    Actuate::tween(s, 1.0, {{Prop::X, 10}});
    Actuate::stop(s);
    tick(1000);
    EXPECT_EQ(done, 2);
}

}  // namespace
