/*
 * Checks the state a Game is left in right after PlayFixture shows a level, before any ball is
 * spawned or moves. The tests cover barrier placement and gap, the display-list order and masks,
 * the footer of timed and untimed levels, the fields and zone fills, and the choice between mouse
 * and touch listeners. Each test builds a level with makeLevel, passes it to show, then reads the
 * game's public fields. No test here starts play, so only set-up results are pinned down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/GameConfig.h"
#include "game/extras/Utils.h"
#include "platform/display/Stage.h"
#include "platform/ui/Multitouch.h"
#include "unit/game/PlayFixture.h"

namespace {

class GameSetupTest : public PlayFixture {};

struct BarrierLayout {
    std::vector<double> gaps;
    std::vector<double> centres;
};

class BarrierCentres : public GameSetupTest, public ::testing::WithParamInterface<BarrierLayout> {};

// Two barriers use the factors 0.333 and 0.666, three or more equal shares of the width.
TEST_P(BarrierCentres, StandWhereTheLevelCountSays) {
    const auto& layout = GetParam();
    // One zone more than gaps, all the same colour, since only barrier positions are checked.
    std::vector<std::string> zones(layout.gaps.size() + 1, "red");
    show(makeLevel(60, zones, {}, layout.gaps));
    ASSERT_EQ(game->barriers.size(), layout.centres.size());
    for (size_t i = 0; i < layout.centres.size(); ++i) {
        // The barrier's x is its left edge, the centre less half the 20 px column; a single
        // barrier gives 512 - 10 = 502.
        EXPECT_DOUBLE_EQ(game->barriers[i]->x, layout.centres[i] - 10) << i;
        EXPECT_EQ(game->barriers[i]->gapLength, layout.gaps[i]);
        EXPECT_EQ(game->barriers[i]->colWidth, 20);
    }
}

// Worked on the 1024 px stage: two barriers give 1024 x 0.333 = 340.992 and 1024 x 0.666 =
// 681.984, three give steps of 1024 / 4 = 256, four give steps of 1024 / 5 = 204.8.
INSTANTIATE_TEST_SUITE_P(
    OneToFour, BarrierCentres,
    ::testing::Values(BarrierLayout{{100}, {512}}, BarrierLayout{{100, 150}, {340.992, 681.984}},
                      BarrierLayout{{100, 100, 100}, {256, 512, 768}},
                      BarrierLayout{{90, 100, 110, 120}, {204.8, 409.6, 614.4, 819.2}}));

TEST_F(GameSetupTest, GapStartsCentredOnThePlayArea) {
    show(makeLevel(60, {"red", "pink"}, {}, {100}));
    const auto& b = game->barriers[0];
    EXPECT_EQ(b->x, 502);
    // The top block starts at -449 and ends at 319, so barrierBlockHeight is 768 here.
    EXPECT_EQ(b->y, -449);
    EXPECT_EQ(b->y + b->barrierBlockHeight, 319);
    // The bottom block starts one gap length (100) below the top block's end: 319 + 100 = 419.
    EXPECT_EQ(b->getBottomRect().top(), 419);
}

// Back to front: zones, overlay, each barrier with its mask and hole pictures, frame,
// footer, buttons, label, timer bar.
TEST_F(GameSetupTest, DisplayOrderOfATimedLevel) {
    show(makeLevel(60, {"red", "pink", "orange"}, {}, {100, 120}));
    std::vector<fw::DisplayObjectPtr> expected = {game->Background, game->overlayImage};
    for (size_t i = 0; i < 2; ++i) {
        expected.push_back(game->barriers[i]);
        // holeAndMaskList holds three entries per barrier, so barrier i owns indices i*3 to i*3+2,
        // the first being its mask.
        for (size_t k = 0; k < 3; ++k) expected.push_back(game->holeAndMaskList[i * 3 + k]);
    }
    for (fw::DisplayObjectPtr o : {fw::DisplayObjectPtr(game->frameGraphic), fw::DisplayObjectPtr(game->footerBar),
                                   fw::DisplayObjectPtr(game->homeButton), fw::DisplayObjectPtr(game->retryButton),
                                   fw::DisplayObjectPtr(game->levelNameLabel), fw::DisplayObjectPtr(game->timerBar)})
        expected.push_back(o);
    // The whole child list is compared, so an extra, missing or reordered child fails the test.
    EXPECT_EQ(game->children(), expected);

    for (size_t i = 0; i < 2; ++i) {
        const auto& b = game->barriers[i];
        const auto& mask = game->holeAndMaskList[i * 3];
        EXPECT_EQ(b->mask(), mask);
        EXPECT_EQ(mask->name, "mask_obj");
        // The mask covers the barrier's 20 px column from y 28 down to 28 + 648 = 676.
        EXPECT_EQ(mask->getBounds(nullptr), fw::Rectangle(b->x, 28, 20, 648));
        EXPECT_EQ(game->holeAndMaskList[i * 3 + 1]->x, b->x - 4);
        EXPECT_EQ(game->holeAndMaskList[i * 3 + 1]->y, 28);
        EXPECT_EQ(game->holeAndMaskList[i * 3 + 2]->x, b->x - 5);
        EXPECT_DOUBLE_EQ(game->holeAndMaskList[i * 3 + 2]->y, 648.96);
    }
}

TEST_F(GameSetupTest, FooterOfATimedLevelStartsSwitchedOff) {
    show(makeLevel(60, {"red", "pink"}, {}, {100}, 123, "12"));
    EXPECT_EQ(game->footerBar->x, 16);
    EXPECT_EQ(game->footerBar->y, 705);
    EXPECT_EQ(game->homeButton->x, 24);
    EXPECT_EQ(game->homeButton->y, 711);
    EXPECT_EQ(game->retryButton->x, 76);  // round(48 * 1.1 + 23.552)
    EXPECT_EQ(game->levelNameLabel->x, 783);
    EXPECT_EQ(game->levelNameLabel->y, 714);
    EXPECT_EQ(game->levelNameLabel->text(), "Level 12");
    EXPECT_EQ(game->levelNameLabel->appliedFormat().align, "right");
    EXPECT_EQ(game->levelNameLabel->appliedFormat().size, 26);
    for (const auto& button : {game->homeButton, game->retryButton}) {
        EXPECT_FALSE(button->mouseEnabled);
        EXPECT_FALSE(button->mouseChildren);
        EXPECT_EQ(button->alpha, 0.3);
    }
    EXPECT_DOUBLE_EQ(game->timerBar->x, 512 - 220);
    EXPECT_DOUBLE_EQ(game->timerBar->y, 705.024);
    // The level's 60 s limit reaches the timer in milliseconds, while kTimeLimit keeps the
    // seconds.
    EXPECT_EQ(game->timerBar->timeoutDuration, 60000);
    EXPECT_FALSE(game->timerBar->started);
    EXPECT_EQ(game->kTimeLimit, 60);
    // With no touch device reported, set-up registers mouse listeners and no touch listeners.
    EXPECT_TRUE(game->hasEventListener("mouseDown"));
    EXPECT_FALSE(game->hasEventListener("touchBegin"));
}

TEST_F(GameSetupTest, UntimedLevelHasNoFooter) {
    // A limit of -1 makes an untimed level: none of the footer objects are created, so the frame
    // picture stays the topmost child.
    show(makeLevel(-1, {"red", "pink"}, {}, {100}));
    EXPECT_EQ(game->timerBar, nullptr);
    EXPECT_EQ(game->footerBar, nullptr);
    EXPECT_EQ(game->homeButton, nullptr);
    EXPECT_EQ(game->retryButton, nullptr);
    EXPECT_EQ(game->levelNameLabel, nullptr);
    EXPECT_EQ(game->children().back(), game->frameGraphic);
}

TEST_F(GameSetupTest, FieldsAfterSetUp) {
    show(makeLevel(60, {"red", "mauve"}, {}, {100}, 4242));
    EXPECT_EQ(game->wallLeft, 30);
    EXPECT_EQ(game->wallRight, 994);
    EXPECT_EQ(game->wallTop, 30);
    EXPECT_EQ(game->wallBottom, 678);
    // The centre is half of the right and bottom walls: 994 / 2 = 497 and 678 / 2 = 339.
    EXPECT_EQ(game->mCenter, fw::Point(497, 339));
    EXPECT_EQ(game->ballSize, 32);
    EXPECT_EQ(game->curTouchID, -1);
    EXPECT_EQ(game->gameSeed, 4242);
    // The level's seed is also fed to the shared generator during set-up.
    EXPECT_EQ(game::Utils::getCurrentRandomSeed(), 4242);
    EXPECT_FALSE(game->gameStarted);
    EXPECT_FALSE(game->DEBUG_AI);
    EXPECT_TRUE(game->balls.empty());
    // The zone colours are kept in level order, including "mauve", which has no entry in the
    // colour table.
    EXPECT_EQ(game->zoneColorTargetsBallsWithColor, (std::vector<std::string>{"red", "mauve"}));
    EXPECT_EQ(fw::Lib::stage()->align, fw::StageAlign::TOP_LEFT);
    EXPECT_EQ(fw::Lib::stage()->scaleMode, fw::StageScaleMode::NO_SCALE);
    // Zone columns: equal shares of the stage; a colour the table lacks fills with black.
    const auto& fills = game->Background->graphics.fills();
    ASSERT_EQ(fills.size(), 2u);
    // Two zones on the 1024 x 768 stage each get a 512 px column of full height.
    EXPECT_EQ(fills[0].rect, fw::Rectangle(0, 0, 512, 768));
    EXPECT_EQ(fills[0].color, static_cast<uint32_t>(game::GameConfig::getTargetZoneColorForBallColor("red")));
    EXPECT_EQ(fills[1].rect, fw::Rectangle(512, 0, 512, 768));
    EXPECT_EQ(fills[1].color, 0u);
}

TEST_F(GameSetupTest, TouchDeviceChoosesTouchListeners) {
    // The backend must report a touch device before show, since set-up picks the listeners.
    backend().setTouchDevice(true);
    show(makeLevel(60, {"red", "pink"}, {}, {100}));
    EXPECT_TRUE(game->mMultiTouch);
    EXPECT_EQ(fw::Multitouch::inputMode, fw::MultitouchInputMode::TOUCH_POINT);
    for (const char* type : {"touchBegin", "touchMove", "touchEnd"}) EXPECT_TRUE(game->hasEventListener(type));
    EXPECT_FALSE(game->hasEventListener("mouseDown"));
}

}  // namespace
