/*
 * Checks the title screen: its demo game lies at the bottom of the child list with the logo and
 * play button above it, the logo and the button animate in on fixed delays, and pressing play
 * moves to a level picker and later empties the screen. show prepares stored progress with
 * initializeGame before it builds a fresh title and runs it as the first scene.
 */
#include <cmath>

#include "game/Game.h"
#include "game/extras/Utils.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "platform/events/MouseEvent.h"
#include "unit/game/scenes/MenuFixture.h"

namespace {

using game::TitleScreen;

class TitleScreenTest : public MenuFixture {
protected:
    void show() {
        bootWith([this] {
            game::Utils::initializeGame();
            title = std::make_shared<TitleScreen>();
            manager().runWithScene(title);
        });
    }
    std::shared_ptr<TitleScreen> title;
};

TEST_F(TitleScreenTest, DemoRunsAnUntimedTwoColourLevelBehindEverything) {
    show();
    ASSERT_NE(title->demo, nullptr);
    EXPECT_EQ(title->getChildAt(0), title->demo);
    EXPECT_EQ(title->getChildAt(1), title->plumixLogo);
    EXPECT_EQ(title->getChildAt(2), title->playButton);
    auto level = title->demo->curLevel;
    EXPECT_EQ(level->getName(), "demo");
    EXPECT_EQ(level->getMusicFile(), "intro.mp3");
    EXPECT_EQ(level->getTimeLimit(), -1);
    EXPECT_EQ(level->getSeed(), 123);
    EXPECT_EQ(level->getNumBarriers(), 0);
    EXPECT_EQ(level->getZoneColors(), (std::vector<std::string>{"red", "purple"}));
    ASSERT_EQ(level->getNumBalls(), 8);
    for (int i = 0; i < 8; ++i) {
        const auto& ball = level->getBalls()[static_cast<size_t>(i)];
        EXPECT_EQ(ball.color, i % 2 == 0 ? "red" : "purple");
        // Red balls sit at even places and target zone 1, purple balls target zone 0, so each ball
        // aims at the zone listed for the other colour.
        EXPECT_EQ(ball.targetZoneCol, i % 2 == 0 ? 1 : 0);
        EXPECT_EQ(ball.minSpeed, 1.0);
        EXPECT_EQ(ball.maxSpeed, 3.0);
    }
}

// The logo grows in after 1 s; the play button slides up a tenth of the stage and fades in
// after 1.5 s.
TEST_F(TitleScreenTest, LogoAndPlayButtonArriveOnTime) {
    show();
    const auto [logoW, logoH] = pictureSize("images/Logo.png");
    const auto [playW, playH] = pictureSize("images/button_play.png");
    // tx and ty are the logo's resting top-left corner: centred on the 1024-pixel width and
    // centred at 40% of the 768-pixel height.
    const double tx = 512 - logoW * 0.5;
    const double ty = 768 * 0.4 - logoH * 0.5;
    auto logo = title->plumixLogo;
    auto play = title->playButton;
    // The button's resting y is 98.5% of the stage height less its own height, rounded, and it
    // starts 77 pixels below that; the slide covers 76.8, so it ends 0.2 pixels lower than where
    // it started less 77.
    const double playY = std::floor(768 * 0.985 - playH + 0.5) + 77;
    // While its scale is 0, the logo waits at its own centre, rounded half up.
    EXPECT_EQ(logo->x, std::floor(tx + logoW * 0.5 + 0.5));
    EXPECT_EQ(logo->y, std::floor(ty + logoH * 0.5 + 0.5));
    EXPECT_EQ(play->x, std::floor(512 - playW * 0.5 + 0.5));
    EXPECT_EQ(play->y, playY);
    EXPECT_EQ(play->alpha, 0);
    // The logo is still at scale 0 at 986 ms and has grown by 1020 ms, so its delay falls between
    // the two.
    advance(986);
    EXPECT_EQ(logo->scaleX, 0);
    advance(34);
    EXPECT_GT(logo->scaleX, 0);
    advance(476);  // 1.496 s
    EXPECT_EQ(play->alpha, 0);
    EXPECT_EQ(play->y, playY);
    // At 2.516 s both animations have finished and each value is exact.
    advance(1020);
    EXPECT_EQ(logo->x, tx);
    EXPECT_EQ(logo->y, ty);
    EXPECT_EQ(logo->scaleX, 1);
    EXPECT_EQ(play->alpha, 1);
    EXPECT_EQ(play->y, playY - 76.8);
    EXPECT_EQ(play->scaleX, 1);
}

// The button listens from the start, while it is still transparent and low.
TEST_F(TitleScreenTest, PlayFadesToTheLevelPickerAndReleasesTheScreen) {
    show();
    // A single frame is enough for a press to work while the button is still transparent and low.
    frame();
    auto play = title->playButton;
    auto demo = title->demo;
    pressMiddle(*play);
    EXPECT_EQ(play->scaleX, 0.9);
    EXPECT_EQ(soundIds().back(), "sounds/buttonPress2.wav");
    ASSERT_NE(std::dynamic_pointer_cast<game::LevelPicker>(manager().currentScene), nullptr);
    // 2006 ms after the press the fade has ended and the title screen has released its parts.
    advance(2006);
    EXPECT_EQ(title->demo, nullptr);
    EXPECT_EQ(title->playButton, nullptr);
    EXPECT_EQ(title->numChildren(), 0);
    EXPECT_FALSE(play->hasEventListener(fw::MouseEvent::MOUSE_DOWN));
    // The demo game, kept alive by the local pointer, has also cleared its balls.
    EXPECT_TRUE(demo->balls.empty());
}

}  // namespace
