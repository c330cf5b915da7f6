// The game's clock: it follows the machine's between turns of the loop, stands still while
// the window is hidden and moves at most a tenth of a second in one turn, so a hidden or
// stalled game resumes where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Lib.h"
#include "platform/events/Event.h"
#include "platform/runtime/Runtime.h"
#include "platform/utils/Timer.h"
#include "unit/platform/display/LoopingBackend.h"

namespace {

using fw::Event;
using fw::Lib;

class LibClockTest : public ::testing::Test {
protected:
    LibClockTest() : runtime(std::make_unique<LoopingBackend>()) {
        backend = static_cast<LoopingBackend*>(&Lib::backend());
    }
    // Runs the window's loop until `endMs` (machine time) with a listener that notes the
    // game's clock at every frame.
    void run(long endMs, const std::function<void()>& onReady = {}) {
        backend->endMs = endMs;
        Lib::create(
            [&] {
                Lib::stage()->addEventListener(Event::ENTER_FRAME,
                                               [&](Event&) { frameTimes.push_back(Lib::getTimer()); });
                if (onReady) onReady();
            },
            1024, 768, 60, 0xFFFFFF, 0, "Plumix", "com.dorvix.plumix");
    }
    void at(long ms, std::function<void()> step) { backend->script.emplace(ms, std::move(step)); }
    long longestStep() const {
        long longest = 0;
        for (size_t i = 1; i < frameTimes.size(); ++i) longest = std::max(longest, frameTimes[i] - frameTimes[i - 1]);
        return longest;
    }
    long waitsBetween(long from, long to) const {
        return std::count_if(backend->waitsAt.begin(), backend->waitsAt.end(),
                             [&](long t) { return t > from && t < to; });
    }

    fw::Runtime runtime;
    LoopingBackend* backend = nullptr;
    std::vector<long> frameTimes;
};

// Hidden from 500 ms to 1500 ms: no frames, a few wake-ups a second, and the clock (with
// the timer on it) carries on from where it stopped.
TEST_F(LibClockTest, AHiddenWindowsClockStandsStillAndItsLoopSleeps) {
    fw::Timer timer(1000, 1);
    long firedAt = -1;
    timer.addEventListener(fw::Timer::TIMER, [&](Event&) { firedAt = backend->nowMs(); });
    at(500, [&] { backend->setActive(false); });
    at(1500, [&] { backend->setActive(true); });
    run(3000, [&] { timer.start(); });

    EXPECT_EQ(Lib::getTimer(), backend->nowMs() - 1000);
    EXPECT_TRUE(std::none_of(backend->drawnAt.begin(), backend->drawnAt.end(),
                             [](long t) { return t > 500 && t < 1500; }));
    EXPECT_LE(waitsBetween(500, 1500), 1000 / Lib::kLongestIdleWaitMs + 1);
    // Its second is one of game time: it fires with the first turn a second of play in.
    EXPECT_GE(firedAt, 2000);
    EXPECT_LT(firedAt, 2017);
    EXPECT_LE(longestStep(), 17);
}

// A process held up for seconds (a stopped process, a loaded machine): the next turn of the
// loop moves the clock by a tenth of a second, not by the stall.
TEST_F(LibClockTest, AStallMovesTheClockAtMostATenthOfASecond) {
    at(1000, [&] { backend->advance(5000); });
    run(8000);
    // The turn after the stall moves a tenth of a second; the turns since the last frame
    // before it add less than a frame interval.
    EXPECT_LE(longestStep(), Lib::kLongestClockStepMs + 17);
    EXPECT_GT(longestStep(), Lib::kLongestClockStepMs - 17);
    EXPECT_LE(Lib::getTimer(), backend->nowMs() - 5000 + Lib::kLongestClockStepMs);
    EXPECT_GE(Lib::getTimer(), backend->nowMs() - 5000);
}

// Frames that take 10 ms to draw still come 1/60 s apart: the next one is due an interval
// after the last began, whatever the drawing took.
TEST_F(LibClockTest, FramesThatTakeTimeToDrawKeepTheFrameRate) {
    backend->drawMs = 10;
    run(1000);
    long longest = 0;
    for (size_t i = 1; i < backend->drawnAt.size(); ++i)
        longest = std::max(longest, backend->drawnAt[i] - backend->drawnAt[i - 1]);
    EXPECT_LE(longest, 17);
    EXPECT_GE(backend->drawnAt.size(), 59u);
    EXPECT_EQ(longestStep(), longest) << "the game's clock keeps step with the machine's";
}

// Tests that drive the loop themselves: a frame of any length moves the clock by at most
// a tenth of a second; ordinary frames move it by their own length.
TEST(LibClockHeadlessTest, AFrameMovesTheClockByItsLengthUpToATenthOfASecond) {
    fw::Runtime runtime(std::make_unique<fw::HeadlessBackend>());
    Lib::create(nullptr, 1024, 768, 60, 0xFFFFFF, 0, "Plumix", "com.dorvix.plumix");
    auto& backend = static_cast<fw::HeadlessBackend&>(Lib::backend());
    struct Case {
        long frameMs, clockMoves;
    };
    for (const Case c : {Case{16, 16}, Case{17, 17}, Case{34, 34}, Case{100, 100}, Case{101, 100}, Case{3000, 100}}) {
        const int before = Lib::getTimer();
        backend.advance(c.frameMs);
        Lib::poll();
        EXPECT_EQ(Lib::getTimer() - before, c.clockMoves) << c.frameMs << " ms";
    }
    // A hidden window: the machine's time passes, the game's does not.
    backend.setActive(false);
    const int hiddenAt = Lib::getTimer();
    backend.advance(10000);
    Lib::poll();
    EXPECT_EQ(Lib::getTimer(), hiddenAt);
    backend.setActive(true);
    backend.advance(17);
    Lib::poll();
    EXPECT_EQ(Lib::getTimer(), hiddenAt + 17);
}

}  // namespace
