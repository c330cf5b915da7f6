#include <string>
#include <vector>

#include "unit/tween/TweenFixture.h"

namespace {

using tween::Actuate;
using tween::Linear;
using tween::Prop;

class ActuateStopTest : public TweenFixture {};

TEST_F(ActuateStopTest, StopLeavesValuesWhereTheyAreWithoutCompletion) {
    auto s = sprite(0);
    int done = 0;
    Actuate::tween(s, 1.0, {{Prop::X, 100}}).ease(Linear::easeNone()).onComplete([&] { ++done; });
    tick(400);
    Actuate::stop(s);
    tick(1000);
    EXPECT_DOUBLE_EQ(s->x, 40);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Actuate::activeCount(), 0u);
}

TEST_F(ActuateStopTest, StopWithCompleteJumpsToTheEndAndCompletesOnce) {
    auto s = sprite(0);
    int done = 0;
    double seen = -1;
    Actuate::tween(s, 1.0, {{Prop::X, 100}}).repeat(1).reflect().delay(0.5).onComplete([&] {
        ++done;
        seen = s->x;
    });
    s->x = 20;  // start value, read only when the stop reaches the delayed tween
    Actuate::stop(s, {}, true);
    EXPECT_EQ(seen, 20);  // one reflected repeat ends where it began
    tick(3000);
    EXPECT_EQ(done, 1);
}

TEST_F(ActuateStopTest, StopNamedPropertiesKeepsTheRest) {
    auto s = sprite(0, 1);
    int done = 0;
    Actuate::tween(s, 1.0, {{Prop::X, 100}, {Prop::Alpha, 0}}).ease(Linear::easeNone()).onComplete([&] {
        ++done;
    });
    tick(500);
    Actuate::stop(s, {Prop::X}, true);  // x jumps to its end; alpha runs on
    EXPECT_EQ(s->x, 100);
    EXPECT_DOUBLE_EQ(s->alpha, 0.5);
    EXPECT_EQ(done, 0);
    Actuate::stop(s, {Prop::Alpha});  // the last property goes: stopped, quietly
    EXPECT_EQ(Actuate::activeCount(), 0u);
    tick(1000);
    EXPECT_EQ(done, 0);
    EXPECT_DOUBLE_EQ(s->alpha, 0.5);
}

TEST_F(ActuateStopTest, UnloadStopsWithoutCompletionAndLetsGoOfIt) {
    auto s = sprite(0);
    auto held = std::make_shared<int>(0);
    auto h = Actuate::tween(s, 1.0, {{Prop::Y, 250}}).repeat().reflect().onComplete([held] { ++*held; });
    EXPECT_EQ(held.use_count(), 2);
    tick(100);
    Actuate::unload(h);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(held.use_count(), 1);  // a handle kept in a field holds nothing of the completion
    const double y = s->y;
    tick(1000);
    EXPECT_EQ(s->y, y);
}

// A completion runs after its tween has left the runner: it may start a tween on the
// same object, or stop others that would complete on the same frame.
TEST_F(ActuateStopTest, CompletionMayStartATweenOnTheSameObject) {
    auto s = sprite(0);
    int backs = 0;
    Actuate::tween(s, 1.0, {{Prop::X, 100}}).onComplete([&] {
        Actuate::tween(s, 1.0, {{Prop::X, 0}}).ease(Linear::easeNone()).onComplete([&] { ++backs; });
    });
    tick(1000);
    EXPECT_EQ(s->x, 100);  // the new tween has not moved on the frame it was made
    EXPECT_EQ(Actuate::activeCount(), 1u);
    tick(500);
    EXPECT_DOUBLE_EQ(s->x, 50);
    tick(500);
    EXPECT_EQ(s->x, 0);
    EXPECT_EQ(backs, 1);
}

TEST_F(ActuateStopTest, CompletionMayStopOtherTweensDueOnTheSameFrame) {
    auto a = sprite(0), b = sprite(0), c = sprite(0);
    std::vector<std::string> done;
    tween::TweenHandle forC;
    Actuate::tween(a, 1.0, {{Prop::X, 10}}).onComplete([&] {
        done.push_back("a");
        Actuate::stop(b);
        Actuate::unload(forC);
        Actuate::stop(a, {}, true);  // nothing of a runs any more
    });
    Actuate::tween(b, 1.0, {{Prop::X, 10}}).onComplete([&] { done.push_back("b"); });
    forC = Actuate::tween(c, 1.0, {{Prop::X, 10}}).onComplete([&] { done.push_back("c"); });
    tick(1000);
    EXPECT_EQ(done, std::vector<std::string>{"a"});
    EXPECT_EQ(Actuate::activeCount(), 0u);
}

TEST_F(ActuateStopTest, CompletionOfAStopMayStopTheNextOneInTheSameCall) {
    auto s = sprite(0);
    std::vector<std::string> done;
    Actuate::tween(s, 1.0, {{Prop::X, 10}}).onComplete([&] {
        done.push_back("x");
        Actuate::stop(s, {Prop::Y});
    });
    Actuate::tween(s, 1.0, {{Prop::Y, 10}}).onComplete([&] { done.push_back("y"); });
    Actuate::stop(s, {}, true);
    EXPECT_EQ(done, std::vector<std::string>{"x"});
    EXPECT_EQ(s->x, 10);
}

}  // namespace
