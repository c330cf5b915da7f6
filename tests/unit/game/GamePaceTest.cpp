// A second of play is the same second however the window cuts it into frames: the balls
// go as far, and the sideways speed-up of overlapping balls builds as fast.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/display/Lib.h"
#include "unit/game/PlayFixture.h"

namespace {

struct Pattern {
    const char* name;
    std::vector<int> frameMs;  // repeated until the second is played
};

struct Outcome {
    double vx;  // the horizontal factor at the end
    double dx;  // how far the ball went sideways
};

class GamePaceTest : public PlayFixture {
protected:
    // Sixty steady frames; a pattern's last frame is cut short to end here too.
    static constexpr int kPlayMs = 1020;

    // Two balls on one spot moving alike overlap all along; mid-field at 0.1 px/ms neither
    // meets a wall within the second. Untimed, so no zone check ends the level.
    Outcome play(const std::vector<int>& pattern) {
        show(makeLevel(0, {"red"}, {{"red"}, {"red"}}, {}));
        startAndRun();
        auto ball = placeBall(0, 400, 200, 1, 1);
        placeBall(1, 400, 200, 1, 1);
        for (int t = 0, i = 0; t < kPlayMs; ++i) {
            const int ms = std::min(pattern[static_cast<size_t>(i) % pattern.size()], kPlayMs - t);
            // Exactly ms after the last frame, however short: the loop's own turn would
            // leave out a frame that comes sooner than 1/60 s.
            passTime(ms);
            fw::Lib::frame();
            t += ms;
        }
        const Outcome outcome{ball->velocityX, ball->x - 400};
        TearDownScene();
        return outcome;
    }
};

TEST_F(GamePaceTest, ASecondPlaysAlikeHoweverItIsCutIntoFrames) {
    const Outcome steady = play({17});
    // Steady 17 ms frames are the rule's own measure: 1 % per frame, exactly.
    double vx = 1;
    for (int i = 0; i < kPlayMs / 17; ++i) vx *= 1.01;
    EXPECT_EQ(steady.vx, vx);

    const Pattern patterns[] = {
        {"16, 17, 18 ms", {16, 17, 18}}, {"25 ms", {25}}, {"34 ms", {34}}, {"50 ms", {50}}, {"100 ms", {100}},
    };
    for (const auto& p : patterns) {
        SCOPED_TRACE(p.name);
        const Outcome o = play(p.frameMs);
        EXPECT_NEAR(o.vx / steady.vx, 1, 0.02) << "vx " << o.vx << " against " << steady.vx;
        EXPECT_NEAR(o.dx / steady.dx, 1, 0.02) << "dx " << o.dx << " against " << steady.dx;
    }
}

}  // namespace
