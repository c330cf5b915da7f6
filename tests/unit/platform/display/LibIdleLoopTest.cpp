// The window's own loop leaves out a frame that would run no code and draw nothing new,
// and then sleeps until something can change the stage: input, a due timer, a sound's
// end, or a window that lost its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Lib.h"
#include "platform/events/Event.h"
#include "platform/events/MouseEvent.h"
#include "platform/runtime/Runtime.h"
#include "platform/utils/Timer.h"
#include "support/DisplayHelpers.h"
#include "unit/platform/display/LoopingBackend.h"

namespace {

using fw::Event;

class LibIdleLoopTest : public ::testing::Test {
protected:
    LibIdleLoopTest() : runtime(std::make_unique<LoopingBackend>()) {
        backend = static_cast<LoopingBackend*>(&fw::Lib::backend());
        backend->setDrawing(true);
    }

    // Runs the window's loop until `endMs`, after `onReady` built the stage.
    void run(long endMs, const std::function<void()>& onReady) {
        backend->endMs = endMs;
        fw::Lib::create(onReady, 1024, 768, 60, 0xFFFFFF, 0, "Plumix", "com.dorvix.plumix");
    }
    void at(long ms, std::function<void()> step) { backend->script.emplace(ms, std::move(step)); }
    std::vector<long> drawnBetween(long from, long to) const {
        std::vector<long> out;
        for (long t : backend->drawnAt)
            if (t >= from && t < to) out.push_back(t);
        return out;
    }

    fw::Runtime runtime;
    LoopingBackend* backend = nullptr;
};

TEST_F(LibIdleLoopTest, AStillStageDrawsOnceAndSleepsInLongWaits) {
    run(2000, [] { fw::Lib::current()->addChild(filledSprite("box", 10, 10, 40, 40, 0x2050C0)); });

    EXPECT_EQ(backend->drawnAt, std::vector<long>{0});
    EXPECT_EQ(fw::Lib::framesDrawn(), 1);
    EXPECT_GT(fw::Lib::framesLeftOut(), 0);
    // After the first frame the loop no longer wakes every 1/60 s.
    EXPECT_LE(backend->waits.size(), 2000 / 100u);
    EXPECT_EQ(*std::max_element(backend->waits.begin(), backend->waits.end()), fw::Lib::kLongestIdleWaitMs);
    EXPECT_EQ(backend->pixel(20, 20) & 0xFFFFFF, 0x2050C0u);
}

// Each thing that runs the game's code brings frames back: the change it makes is drawn
// in the next due frame, and then the stage is still again.
TEST_F(LibIdleLoopTest, InputATimerAndASoundsEndEachDrawTheirChange) {
    std::shared_ptr<fw::Sprite> box;
    fw::Timer timer(700, 1);
    timer.addEventListener(fw::Timer::TIMER, [&](Event&) { box->x = 300; });
    at(400, [&] { backend->queueInput({fw::InputKind::MouseDown, 20, 20, 0}); });
    at(1200, [&] { backend->finishChannel(7); });
    run(2000, [&] {
        box = fw::Lib::current()->addChild(filledSprite("box", 10, 10, 40, 40, 0x2050C0));
        box->addEventListener(fw::MouseEvent::MOUSE_DOWN, [&](Event&) { box->y = 200; });
        timer.start();
    });

    // The timer fires at its time (the sleep ends there), the press and the sound's end
    // when they come; each is drawn once.
    EXPECT_EQ(drawnBetween(1, 2000).size(), 3u);
    EXPECT_EQ(drawnBetween(400, 417).size(), 1u);
    EXPECT_EQ(drawnBetween(700, 717), std::vector<long>{700});
    EXPECT_EQ(drawnBetween(1200, 1217).size(), 1u);
    EXPECT_EQ(backend->pixel(310, 210) & 0xFFFFFF, 0x2050C0u);
    EXPECT_EQ(backend->pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
}

// A press that comes just after the idle loop woke (no frame due yet) is drawn when the
// next frame is due, not after the next long sleep.
TEST_F(LibIdleLoopTest, APressJustAfterAWakeIsDrawnInTheNextDueFrame) {
    std::shared_ptr<fw::Sprite> box;
    // The idle loop wakes at 17 ms (a frame left out), then at 267 ms; the press follows 3 ms later.
    at(270, [&] { backend->queueInput({fw::InputKind::MouseDown, 20, 20, 0}); });
    run(1000, [&] {
        box = fw::Lib::current()->addChild(filledSprite("box", 10, 10, 40, 40, 0x2050C0));
        box->addEventListener(fw::MouseEvent::MOUSE_DOWN, [&](Event&) { box->y = 200; });
    });
    ASSERT_EQ(drawnBetween(1, 270).size(), 0u) << "the stage was not idle before the press";
    EXPECT_EQ(drawnBetween(270, 287).size(), 1u);
    EXPECT_EQ(backend->pixel(20, 210) & 0xFFFFFF, 0x2050C0u);
}

TEST_F(LibIdleLoopTest, AnEnterFrameListenerGetsEveryFrameUntilItLetsGo) {
    int calls = 0;
    fw::EventDispatcher::ListenerId id = 0;
    at(500, [&] { fw::Lib::stage()->removeEventListener(Event::ENTER_FRAME, id); });
    run(1000, [&] { id = fw::Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++calls; }); });

    // 1/60 s apart on whole milliseconds: 30 frames in the first 500 ms, none after.
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(drawnBetween(0, 500).size(), 30u);
    EXPECT_TRUE(drawnBetween(501, 1000).empty());
}

TEST_F(LibIdleLoopTest, AWindowThatLostItsPictureGetsAFrame) {
    at(600, [&] { backend->wantFrame = true; });
    run(1000, [] {});
    EXPECT_EQ(drawnBetween(1, 1000).size(), 1u);
    EXPECT_EQ(drawnBetween(600, 617).size(), 1u);
}

// Tests drive the headless loop themselves and may change the stage between two turns:
// there every due frame is drawn.
TEST(LibIdleLoopHeadlessTest, ALoopDrivenFromOutsideDrawsEveryDueFrame) {
    fw::Runtime runtime(std::make_unique<fw::HeadlessBackend>());
    fw::Lib::create(nullptr, 1024, 768, 60, 0xFFFFFF, 0, "Plumix", "com.dorvix.plumix");
    auto& backend = static_cast<fw::HeadlessBackend&>(fw::Lib::backend());
    for (int i = 0; i < 10; ++i) {
        backend.advance(17);
        fw::Lib::poll();
    }
    EXPECT_EQ(fw::Lib::framesDrawn(), 10);
    EXPECT_EQ(fw::Lib::framesLeftOut(), 0);
}

}  // namespace
