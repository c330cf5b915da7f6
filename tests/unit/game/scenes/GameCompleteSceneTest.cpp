/*
 * Tests the game-complete scene. It checks that positions follow the background picture's size,
 * that the logo springs in from its corner, and that the ray burst turns endlessly. It also checks
 * that the rate button sends a single catalogue request and then dims, and that the home button
 * fades to a new title screen, after which the scene releases its listeners and pictures. show()
 * builds the scene inside bootWith, makes it the current scene through the manager, and keeps it
 * in screen for inspection.
 */
#include <cmath>

#include "game/scenes/GameCompleteScene.h"
#include "game/scenes/TitleScreen.h"
#include "platform/events/MouseEvent.h"
#include "unit/game/scenes/MenuFixture.h"

namespace {

using game::GameCompleteScene;

class GameCompleteTest : public MenuFixture {
protected:
    void show() {
        bootWith([this] {
            screen = std::make_shared<GameCompleteScene>();
            manager().runWithScene(screen);
        });
    }
    std::shared_ptr<GameCompleteScene> screen;
};

TEST_F(GameCompleteTest, ButtonsAndRaysStandByTheBackground) {
    show();
    // Sizes are read from the picture files, so the expectations follow the assets instead of
    // fixed numbers.
    const auto [bgW, bgH] = pictureSize("images/gameComplete_BG.png");
    const int homeW = pictureSize("images/button_home_long.png").first;
    const int rateW = pictureSize("images/button_rate.png").first;
    // Centred without rounding: a half pixel stays.
    EXPECT_EQ(screen->buttonGraphicHome->x, bgW / 2.0 - homeW / 2.0);
    EXPECT_EQ(screen->buttonGraphicHome->y, 625);
    EXPECT_EQ(screen->buttonGraphicRate->x, bgW / 2.0 - rateW / 2.0);
    EXPECT_EQ(screen->buttonGraphicRate->y, 555);
    // The rays sit at a quarter of the background's size, rounded half up by floor(v + 0.5).
    EXPECT_EQ(screen->spinningRaysAnchorSprite->x, std::floor(bgW * 0.25 + 0.5));
    EXPECT_EQ(screen->spinningRaysAnchorSprite->y, std::floor(bgH * 0.25 + 0.5));
    std::vector<fw::DisplayObjectPtr> order = {screen->backgroundImage, screen->buttonGraphicHome,
                                               screen->buttonGraphicRate, screen->spinningRaysAnchorSprite,
                                               screen->plumixLogo};
    // The children are listed bottom to top, so the logo is drawn over the rays and the buttons.
    EXPECT_EQ(screen->children(), order);
}

// The logo grows out of its own top-left corner, which stays put while it springs in.
TEST_F(GameCompleteTest, LogoGrowsFromItsCorner) {
    show();
    const auto [bgW, bgH] = pictureSize("images/gameComplete_BG.png");
    // The logo's target is 16% of the width and 1% of the height. It starts at that target rounded
    // to whole pixels, with scale and alpha at 0.
    const double tx = bgW * 0.16;
    const double ty = bgH * 0.01;
    auto logo = screen->plumixLogo;
    EXPECT_EQ(logo->x, std::floor(tx + 0.5));
    EXPECT_EQ(logo->y, std::floor(ty + 0.5));
    EXPECT_EQ(logo->scaleX, 0);
    EXPECT_EQ(logo->alpha, 0);
    // During the first 59 frames the logo stays within half a pixel of the unrounded target. After
    // them it sits exactly on the target at full scale and opacity.
    for (int n = 0; n < 59; ++n) {
        frame();
        EXPECT_NEAR(logo->x, tx, 0.5);
        EXPECT_NEAR(logo->y, ty, 0.5);
    }
    EXPECT_EQ(logo->x, tx);
    EXPECT_EQ(logo->y, ty);
    EXPECT_EQ(logo->scaleX, 1);
    EXPECT_EQ(logo->alpha, 1);
}

// One pass to 359 degrees every 10.5 s at an even pace, then again from 0, for ever.
TEST_F(GameCompleteTest, RayBurstTurnsTo359AndStartsAgain) {
    show();
    auto rays = screen->spinningRaysAnchorSprite;
    int now = 0;
    // at moves the clock to an absolute time in milliseconds with a single frame, so each check
    // lands on an exact moment.
    auto at = [&](int ms) {
        frameAfter(ms - now);
        now = ms;
    };
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        const int start = pass * 10500;
        at(start + 5250);
        // 5250 is half of 10500, so the rotation is half of 359.
        EXPECT_NEAR(rays->rotation, 179.5, 1e-9);
        at(start + 10499);
        EXPECT_NEAR(rays->rotation, 359 * 10499 / 10500.0, 1e-9);
        at(start + 10517);
        // 17 ms into the next pass the rotation is 359 x 17 / 10500. Each pass restarts from 0
        // rather than carrying on past 359.
        EXPECT_NEAR(rays->rotation, 359 * 17 / 10500.0, 1e-9);
    }
}

TEST_F(GameCompleteTest, RateSendsOneCatalogueRequestAndGoesDim) {
    show();
    advance(1003);
    auto rate = screen->buttonGraphicRate;
    // The turning burst lies above the buttons and its bounds cover the rate button now.
    const fw::Rectangle r = rate->getBounds(nullptr);
    ASSERT_TRUE(screen->spinningRaysAnchorSprite->getBounds(nullptr).contains(r.x + r.width / 2, r.y + r.height / 2));
    pressMiddle(*rate);
    // The press reaches the rate button even though the bounds of the rays cover its centre.
    ASSERT_EQ(serviceCalls().size(), 1u);
    EXPECT_EQ(serviceCalls()[0].method, "palm://com.palm.applicationManager/open");
    EXPECT_EQ(serviceCalls()[0].parameters,
              std::string("{\"target\":\"") + PLUMIX_CATALOGUE_ADDRESS + "/appredirect/?packageid=com.dorvix.plumix\"}");
    // After the first press the button is dimmed to 0.6 and stops taking the mouse. The presses at
    // 1003 ms later therefore add no request and no sound, and the scene stays current.
    EXPECT_EQ(rate->alpha, 0.6);
    EXPECT_FALSE(rate->mouseEnabled);
    EXPECT_FALSE(rate->mouseChildren);
    EXPECT_EQ(soundIds().back(), "sounds/buttonPress2.wav");
    advance(1003);
    pressMiddle(*rate);
    pressMiddle(*rate);
    advance(2040);
    EXPECT_EQ(serviceCalls().size(), 1u);
    EXPECT_EQ(manager().currentScene, screen);
    EXPECT_EQ(countOf(soundIds(), "sounds/buttonPress2.wav"), 1);
}

// Home fades to a new title screen; at the end of the fade the screen lets go of its
// listeners and pictures, the rays' picture included.
TEST_F(GameCompleteTest, HomeFadesToTheTitleAndReleasesEverything) {
    show();
    advance(1003);
    auto home = screen->buttonGraphicHome;
    auto rate = screen->buttonGraphicRate;
    auto rays = screen->spinningRaysAnchorSprite;
    pressMiddle(*rate);
    pressMiddle(*home);
    // Home still works after rate was pressed. It shrinks to 0.9 as it is pressed, and the title
    // screen becomes current at once.
    EXPECT_EQ(home->scaleX, 0.9);
    ASSERT_NE(std::dynamic_pointer_cast<game::TitleScreen>(manager().currentScene), nullptr);
    // After 2006 ms the fade has ended and the release has run.
    advance(2006);
    EXPECT_EQ(screen->numChildren(), 0);
    EXPECT_FALSE(home->hasEventListener(fw::MouseEvent::MOUSE_DOWN));
    EXPECT_FALSE(rate->hasEventListener(fw::MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(rays->numChildren(), 0);
    // The scene clears its own pointers to the rays and the logo. The local rays pointer still
    // reaches the emptied sprite.
    EXPECT_EQ(screen->spinningRaysAnchorSprite, nullptr);
    EXPECT_EQ(screen->plumixLogo, nullptr);
    EXPECT_FALSE(fw::Lib::current()->contains(screen.get()));
}

}  // namespace
