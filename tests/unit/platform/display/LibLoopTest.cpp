/*
 * Drives the headless frame loop one poll at a time through the fixture and checks what a poll
 * does. It covers the order in which enter-frame reaches nested objects, changes made to the tree
 * during that dispatch, and the order of due timers, finished sounds and the frame. It also checks
 * that late frames are not caught up, that the first frame comes at time zero, that an inactive
 * window gets no frames, and that the clock moves only when the test moves it. The last tests
 * check what Lib::create opens and that it needs an installed backend.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Lib.h"
#include "platform/runtime/Runtime.h"
#include "platform/events/Event.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/Timer.h"
#include "support/DisplayHelpers.h"
#include "support/HeadlessFixture.h"
#include "support/WavWriter.h"

namespace {

using fw::Event;

class LibLoopTest : public ::testing::Test {
protected:
    void SetUp() override { fx.boot(); }

    // Records `name` each time `o` gets enter-frame.
    void watchEnterFrame(const std::shared_ptr<fw::DisplayObject>& o) {
        // The name is copied into the lambda when the listener is added, so each call records the
        // name the object had at that moment.
        std::string n = o->name;
        o->addEventListener(Event::ENTER_FRAME, [this, n](Event&) { calls.push_back(n); });
    }

    HeadlessFixture fx;
    std::vector<std::string> calls;
};

TEST_F(LibLoopTest, EnterFrameReachesChildrenBeforeTheirContainerAndTheStageLast) {
    auto root = fw::Lib::current();
    root->name = "root";
    fw::Lib::stage()->name = "stage";
    auto a = root->addChild(filledSprite("a", 0, 0, 10, 10));
    auto a1 = a->addChild(filledSprite("a1", 0, 0, 10, 10));
    auto a2 = a->addChild(filledSprite("a2", 0, 0, 10, 10));
    auto b = root->addChild(filledSprite("b", 0, 0, 10, 10));
    // The stage gets its listener first, so the expected order below comes from the tree and not
    // from the order listeners were added.
    for (auto o : std::vector<fw::DisplayObjectPtr>{fw::Lib::stage(), root, a, a1, a2, b}) watchEnterFrame(o);

    fx.frame();

    // Children come before their container (a1, a2, then a), siblings keep their order (a before
    // b), and the stage comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "a", "b", "root", "stage"}));
}

TEST_F(LibLoopTest, AHandlerMayRemoveAndAddChildrenDuringEnterFrame) {
    auto root = fw::Lib::current();
    auto a = root->addChild(filledSprite("a", 0, 0, 10, 10));
    auto a1 = a->addChild(filledSprite("a1", 0, 0, 10, 10));
    auto a2 = a->addChild(filledSprite("a2", 0, 0, 10, 10));
    auto late = filledSprite("late", 0, 0, 10, 10);
    watchEnterFrame(a);
    watchEnterFrame(a2);
    watchEnterFrame(late);
    // The first child takes its sibling off the stage and puts a new object on it.
    a1->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        calls.push_back("a1");
        // The guards make the handler harmless on the second frame, when a2 is already gone and
        // late is already on the stage.
        if (a2->parent()) a->removeChild(a2);
        if (!late->parent()) root->addChild(late);
    });

    fx.frame();
    // a2 was removed before its turn, so it gets nothing. late was added during the dispatch, so
    // it waits until the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a"}));

    calls.clear();
    fx.frame();
    // late is now root's last child, so it comes after a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a", "late"}));
}

TEST_F(LibLoopTest, OnePollFiresDueTimersThenFinishedSoundsThenTheFrame) {
    fw::Lib::setAssetRoot(fx.tempDir());
    // The WAV goes in the temp dir and the asset root points there, so Sound can find "beep.wav"
    // by its relative name.
    writeWav(fx.tempDir() + "/beep.wav");
    fw::Sound sound("beep.wav", false);
    auto channel = sound.play();
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { calls.push_back("sound"); });
    fw::Timer timer(30);
    timer.addEventListener(fw::Timer::TIMER, [&](Event&) { calls.push_back("timer"); });
    timer.start();
    fw::Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { calls.push_back("frame"); });

    // Finishing the channel before a 30 ms frame makes both the timer and the sound's end due in
    // the same poll.
    fx.backend().finishChannel(channel->channelId());
    fx.frame(30);

    EXPECT_EQ(calls, (std::vector<std::string>{"timer", "sound", "frame"}));
}

TEST_F(LibLoopTest, ALateFrameIsNotCaughtUpAndATimerFiresOncePerPoll) {
    int frames = 0;
    int ticks = 0;
    fw::Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    fw::Timer timer(10);
    timer.addEventListener(fw::Timer::TIMER, [&](Event&) { ++ticks; });
    timer.start();

    // The 10 ms timer has ten intervals due here but fires once.
    fx.frame(100);  // six frames' worth of time in one gap
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(ticks, 1);

    // The last frame ran at 100 ms, so the next is due near 116.7 ms. 110 is too early, and 117
    // (after the 7 ms below) is late enough.
    fx.frame(10);  // too soon for the next frame
    EXPECT_EQ(frames, 1);
    fx.frame(7);
    EXPECT_EQ(frames, 2);
}

// A fresh window shows its first picture at once instead of after a frame interval;
// from there frames keep their 1/60 s pace.
TEST_F(LibLoopTest, TheFirstPollAfterBootDrawsAFrameAtTimeZero) {
    int frames = 0;
    fw::Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    fw::Lib::current()->addChild(filledSprite("mark", 0, 0, 10, 10, 0xCC2211));
    // Drawing is turned on so the pixel check at (5, 5) can see the mark's colour.
    fx.backend().setDrawing(true);

    fw::Lib::poll();
    EXPECT_EQ(fw::Lib::getTimer(), 0);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(fw::Lib::framesDrawn(), 1);
    EXPECT_EQ(fx.pixel(5, 5) & 0xFFFFFF, 0xCC2211u);

    fw::Lib::poll();  // the same instant: no second frame
    fx.frame(16);
    EXPECT_EQ(frames, 1);
    fx.frame(1);
    EXPECT_EQ(frames, 2);
}

TEST_F(LibLoopTest, AnInactiveWindowGetsNoFrames) {
    int frames = 0;
    fw::Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });

    fx.backend().setActive(false);
    // Half a second passes with the window inactive and no frames. The next frame comes only after
    // it is active again.
    fx.advance(500);
    EXPECT_EQ(frames, 0);

    fx.backend().setActive(true);
    fx.frame();
    EXPECT_EQ(frames, 1);
}

TEST_F(LibLoopTest, TheClockMovesOnlyWhenTheTestMovesIt) {
    EXPECT_EQ(fw::Lib::getTimer(), 0);
    // A press does not move the clock; only the fixture's advance does.
    fx.press(10, 10);
    EXPECT_EQ(fw::Lib::getTimer(), 0);
    fx.advance(1000);
    EXPECT_EQ(fw::Lib::getTimer(), 1000);
}

TEST(LibCreateTest, OpensTheWindowOnceWithTheGamesSettingsAndCallsReadyWithTheStage) {
    HeadlessFixture fx;
    int readyCalls = 0;
    int stageWidthAtReady = 0;
    fx.boot([&] {
        ++readyCalls;
        stageWidthAtReady = fw::Lib::stage()->stageWidth;
    });
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(stageWidthAtReady, 1024);
    const auto& s = fx.backend().settings();
    EXPECT_EQ(s.title, "Plumix");
    EXPECT_EQ(s.appId, "com.dorvix.plumix");
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.height, 768);
    EXPECT_EQ(s.flags, 12);
    // The game's root object is a direct child of the stage.
    EXPECT_EQ(fw::Lib::current()->parent(), fw::Lib::stage().get());
    // A second boot throws, because the window opens only once.
    EXPECT_THROW(fx.boot(), std::logic_error);
}

}  // namespace

// Only the program's entry picks a backend: the framework never opens a window of its own.
TEST(LibBackendTest, CreatingWithoutAnInstalledBackendIsAnError) {
    // With no backend installed, create throws, and hasBackend stays false afterwards.
    fw::Runtime runtime;  // made without a backend
    EXPECT_THROW(fw::Lib::create(nullptr, 1024, 768, 60, 0xFFFFFF, 0, "Plumix", "com.dorvix.plumix"),
                 std::logic_error);
    EXPECT_FALSE(fw::Lib::hasBackend());
}
