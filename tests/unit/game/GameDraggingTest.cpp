#include <gtest/gtest.h>

#include "platform/events/MouseEvent.h"
#include "platform/ui/Multitouch.h"
#include "unit/game/PlayFixture.h"

namespace {

// One barrier at x 502 (centre 512) with gap 100 from y 319 to 419, on an untimed level.
class GameDraggingTest : public PlayFixture {
protected:
    void SetUp() override {}
    void showLevel(bool touchDevice = false) {
        backend().setTouchDevice(touchDevice);
        show(makeLevel(0, {"red", "pink"}, {}, {100}));
        barrier = game->barriers[0];
    }
    double gapTop() const { return barrier->y + barrier->barrierBlockHeight; }

    game::BarrierPtr barrier;
};

// The full-stage frame picture lies over the barriers, so a press anywhere in the band
// around the barrier reaches it with stage coordinates.
TEST_F(GameDraggingTest, MousePressNearTheBarrierGrabsAndDrags) {
    showLevel();
    press(540, 200);  // on the frame picture, 38 px right of the left edge
    ASSERT_TRUE(barrier->isGrabbed());
    fw::MouseEvent probe(fw::MouseEvent::MOUSE_MOVE);
    EXPECT_EQ(*barrier->getGrabPoint(probe), fw::Point(38, 649));
    move(700, 250);
    EXPECT_EQ(barrier->y, -399);
    EXPECT_EQ(barrier->x, 502) << "only vertical";
    release(700, 250);
    EXPECT_FALSE(barrier->isGrabbed());
    move(540, 300);
    EXPECT_EQ(barrier->y, -399);
    press(543, 200);
    EXPECT_FALSE(barrier->isGrabbed()) << "41 px away";
}

// A gap may touch the walls but not cross them; a refused move is undone whole.
TEST_F(GameDraggingTest, DragBeyondTheWallsIsUndone) {
    struct Case {
        double pressY, moveY, gapTop;
    };
    const Case cases[] = {{700, 411, 30}, {700, 410, 319}, {100, 359, 578}, {100, 360, 319}};
    showLevel();
    for (const auto& c : cases) {
        barrier->y = -449;
        press(512, c.pressY);
        move(512, c.moveY);
        EXPECT_EQ(gapTop(), c.gapTop) << c.pressY << " -> " << c.moveY;
        release(512, c.moveY);
    }
}

TEST_F(GameDraggingTest, TouchesGrabByTheirOwnIdentifiers) {
    showLevel(true);
    ASSERT_TRUE(game->mMultiTouch);
    touch(1, TouchPhase::Begin, 520, 200);
    ASSERT_TRUE(barrier->isGrabbed());
    const int first = barrier->currentTouchID;
    touch(1, TouchPhase::Move, 520, 250);
    EXPECT_EQ(barrier->y, -399);

    touch(2, TouchPhase::Begin, 500, 600);  // the later touch takes over
    EXPECT_NE(barrier->currentTouchID, first);
    touch(1, TouchPhase::Move, 520, 200);
    EXPECT_EQ(barrier->y, -399) << "the earlier touch no longer moves it";
    touch(1, TouchPhase::End, 520, 200);
    EXPECT_TRUE(barrier->isGrabbed()) << "nor lets it go";
    touch(2, TouchPhase::Move, 500, 620);
    EXPECT_EQ(barrier->y, -379);
    touch(2, TouchPhase::End, 500, 620);
    EXPECT_FALSE(barrier->isGrabbed());
}

// Under a pop-up a press cannot take hold and a move does nothing, but a lift lets go.
TEST_F(GameDraggingTest, PopUpBlocksPressesAndMovesButNotLifts) {
    showLevel();
    press(512, 200);
    ASSERT_TRUE(barrier->isGrabbed());
    game::SceneManager::getInstance().presentModalScene(std::make_shared<game::Scene>(), 2.0);
    move(512, 250);
    EXPECT_EQ(barrier->y, -449);
    release(512, 250);
    EXPECT_FALSE(barrier->isGrabbed());
    press(512, 200);
    EXPECT_FALSE(barrier->isGrabbed());
}

// In a resized window the bars beside the stage report positions outside it: a drag
// that ends there still lets go, so the barrier does not follow the pointer afterwards.
TEST_F(GameDraggingTest, ALiftOutsideTheStageLetsGo) {
    const fw::Point outside[] = {{-40, 300}, {1100, 300}, {540, -60}, {540, 830}};
    for (bool touchDevice : {false, true}) {
        SCOPED_TRACE(touchDevice ? "touch" : "mouse");
        showLevel(touchDevice);
        for (const auto& p : outside) {
            SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
            barrier->y = -449;
            if (touchDevice) {
                touch(3, TouchPhase::Begin, 540, 200);
                ASSERT_TRUE(barrier->isGrabbed());
                touch(3, TouchPhase::Move, p.x, p.y);
                touch(3, TouchPhase::End, p.x, p.y);
            } else {
                press(540, 200);
                ASSERT_TRUE(barrier->isGrabbed());
                move(p.x, p.y);
                release(p.x, p.y);
            }
            EXPECT_FALSE(barrier->isGrabbed());
            move(540, 300);
            EXPECT_EQ(barrier->y, -449);
        }
        TearDownScene();
    }
}

}  // namespace
