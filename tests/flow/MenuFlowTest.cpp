#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Game.h"
#include "game/common/SceneManager.h"
#include "game/scenes/AreYouSurePrompt.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/Splash.h"
#include "game/scenes/TitleScreen.h"
#include "platform/display/Lib.h"
#include "support/GameFixture.h"

namespace {

// The real game from its start, driven through presses on the stage only.
class MenuFlowTest : public GameFixture {
protected:
    static game::SceneManager& manager() { return game::SceneManager::getInstance(); }
    template <class T>
    std::shared_ptr<T> current() {
        return std::dynamic_pointer_cast<T>(manager().currentScene);
    }
    void pressOn(const fw::DisplayObjectPtr& object) {
        const fw::Rectangle r = object->getBounds(nullptr);
        press(r.x + r.width / 2, r.y + r.height / 2);
        release(r.x + r.width / 2, r.y + r.height / 2);
    }
    // From the start to a settled title screen: 3 s of splash, 2 s of fade, 1.5 s + 1 s of
    // the play button's arrival.
    std::shared_ptr<game::TitleScreen> reachTitle() {
        bootGame();
        EXPECT_NE(current<game::Splash>(), nullptr);
        advance(3009);
        auto title = current<game::TitleScreen>();
        EXPECT_NE(title, nullptr);
        advance(4505);
        return title;
    }
    // Play, then wait for the picker's fade and its tiles.
    std::shared_ptr<game::LevelPicker> openPicker(const std::shared_ptr<game::TitleScreen>& title) {
        pressOn(title->playButton);
        auto picker = current<game::LevelPicker>();
        EXPECT_NE(picker, nullptr);
        advance(2533);
        return picker;
    }
};

// Level "1" opens under the tutorial and starts only once the tutorial is closed.
TEST_F(MenuFlowTest, FirstLevelStartsAfterTheTutorial) {
    auto picker = openPicker(reachTitle());
    pressOn(picker->levelIcons.at(0));
    auto level = current<game::Game>();
    ASSERT_NE(level, nullptr);
    auto tutorial = std::dynamic_pointer_cast<game::HowToPlayScene>(manager().currentModalScene);
    ASSERT_NE(tutorial, nullptr);
    advance(2006);
    EXPECT_FALSE(level->gameStarted);
    EXPECT_EQ(picker->numChildren(), 0);  // released at the end of the fade
    pressOn(tutorial->buttonGraphic);
    advance(2006);
    EXPECT_FALSE(manager().isDisplayingModalDialog());
    advance(1003);  // the balls come one by one, then the level runs
    EXPECT_TRUE(level->gameStarted);
    EXPECT_EQ(tutorial->handGraphic, nullptr);
}

// Home in a level asks first; yes slides back to a new title screen, whose play button
// leads to a freshly read picker.
TEST_F(MenuFlowTest, QuittingALevelLeadsBackToTheTitle) {
    auto picker = openPicker(reachTitle());
    pressOn(picker->levelIcons.back());  // the random level: no tutorial
    auto level = current<game::Game>();
    ASSERT_NE(level, nullptr);
    advance(2006 + 4012);  // the fade, then up to 40 balls one by one
    ASSERT_TRUE(level->gameStarted);
    pressOn(level->homeButton);
    ASSERT_NE(std::dynamic_pointer_cast<game::AreYouSurePrompt>(manager().currentModalScene), nullptr);
    advance(1530);
    pressOn(std::static_pointer_cast<game::AreYouSurePrompt>(manager().currentModalScene)->buttonGraphicYes);
    advance(2006);
    auto title = current<game::TitleScreen>();
    ASSERT_NE(title, nullptr);
    advance(2006);
    EXPECT_FALSE(manager().isDisplayingModalDialog());
    advance(2500);
    auto again = openPicker(title);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, picker);
    EXPECT_EQ(again->levelIcons.size(), 40u);
}

// Back and forth between title and picker many times: every left screen is released, so
// the number of live display objects does not grow.
TEST_F(MenuFlowTest, RoundTripsLeaveNothingBehind) {
    auto title = reachTitle();
    auto roundTrip = [&] {
        auto picker = openPicker(title);
        pressOn(picker->homeButton);
        title = current<game::TitleScreen>();
        advance(4505);
    };
    roundTrip();
    roundTrip();
    const long settled = fw::DisplayObject::liveCount();
    for (int i = 0; i < 20; ++i) roundTrip();
    // Measured at the same moment of each trip, so the demo's balls count alike.
    EXPECT_EQ(fw::DisplayObject::liveCount(), settled);
    EXPECT_EQ(fw::Lib::current()->numChildren(), 1);
}

}  // namespace
