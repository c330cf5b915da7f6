#include "game/extras/Utils.h"
#include "game/scenes/Splash.h"
#include "game/scenes/TitleScreen.h"
#include "unit/game/scenes/MenuFixture.h"

namespace {

// Counts its disposals.
class CountingSplash : public game::Splash {
public:
    void dispose() override {
        ++disposals;
        Splash::dispose();
    }
    int disposals = 0;
};

class SplashTest : public MenuFixture {};

// Three seconds of picture, deaf to presses, then a fade to a new title screen; the splash
// is disposed once, when the fade is over.
TEST_F(SplashTest, ShowsThreeSecondsThenFadesToTheTitle) {
    std::shared_ptr<CountingSplash> splash;
    bootWith([&] {
        game::Utils::initializeGame();
        splash = std::make_shared<CountingSplash>();
        manager().runWithScene(splash);
    });
    ASSERT_EQ(splash->numChildren(), 1);
    EXPECT_EQ(splash->getChildAt(0), splash->backgroundImage);
    EXPECT_EQ(splash->backgroundImage->x, 0);
    EXPECT_EQ(splash->backgroundImage->width(), pictureSize("images/splash.png").first);
    press(512, 384);
    advance(2992);  // 176 frames
    press(512, 384);
    EXPECT_EQ(manager().currentScene, splash);
    frame();
    ASSERT_NE(std::dynamic_pointer_cast<game::TitleScreen>(manager().currentScene), nullptr);
    EXPECT_EQ(splash->disposals, 0);
    advance(2006);
    EXPECT_EQ(splash->disposals, 1);
    EXPECT_EQ(splash->backgroundImage, nullptr);
    EXPECT_EQ(splash->numChildren(), 0);
    advance(3000);
    EXPECT_EQ(splash->disposals, 1);
}

// A splash that is gone before its three seconds are up sends nobody anywhere.
TEST_F(SplashTest, TimerOfAGoneSplashDoesNothing) {
    start();
    auto splash = std::make_shared<game::Splash>();
    splash.reset();
    advance(3400);
    EXPECT_EQ(manager().currentScene, sink);
}

// The real start: music first, a prepared store, and the splash as the first scene,
// without any transition.
TEST_F(SplashTest, ApplicationStartsWithMusicStoredProgressAndTheSplash) {
    bootGame();
    ASSERT_FALSE(sounds().empty());
    EXPECT_EQ(soundIds()[0], "sounds/music.mp3");
    EXPECT_TRUE(sounds()[0].music);
    EXPECT_FALSE(game::Utils::isLevelLocked(0));
    EXPECT_TRUE(game::Utils::isLevelLocked(1));
    auto splash = std::dynamic_pointer_cast<game::Splash>(manager().currentScene);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(fw::Lib::current()->contains(splash.get()));
    EXPECT_TRUE(manager().scenesToDelete.empty());
    advance(3009);
    EXPECT_NE(std::dynamic_pointer_cast<game::TitleScreen>(manager().currentScene), nullptr);
}

}  // namespace
