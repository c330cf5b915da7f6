/*
 * Checks the result texts that Scene defines for pop-ups, and follows plain Scene objects through
 * the SceneManager: a slide-down change to a second scene, then presenting and dismissing a
 * pop-up, after which only the second scene remains on the stage.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/common/SceneManager.h"
#include "game/scenes/Scene.h"
#include "platform/display/Lib.h"
#include "support/GameFixture.h"

namespace {

TEST(SceneTest, ResultConstantsAreTheTextsPopUpsReport) {
    EXPECT_EQ(game::Scene::BUTTON_CLICK_OK, "OK_BUTTON_CLICK");
    EXPECT_EQ(game::Scene::BUTTON_CLICK_CANCEL, "CANCEL_BUTTON_CLICK");
    EXPECT_EQ(game::Scene::BUTTON_CLICK_RETRY, "RETRY_BUTTON_CLICK");
    EXPECT_EQ(game::Scene::BUTTON_CLICK_HOME, "HOME_BUTTON_CLICK");
}

class SceneLifecycleTest : public GameFixture {};

// A scene that overrides no hook goes through a screen change and a pop-up untouched,
// and carries the removal flag only from the moment a transition replaces it.
TEST_F(SceneLifecycleTest, PlainScenesPassThroughTheManager) {
    auto first = std::make_shared<game::Scene>();
    auto second = std::make_shared<game::Scene>();
    auto popup = std::make_shared<game::Scene>();
    bootWith([&] { game::SceneManager::getInstance().runWithScene(first); });
    auto& manager = game::SceneManager::getInstance();
    EXPECT_FALSE(first->shouldBeGCD);
    EXPECT_EQ(first->className(), "com.dorvix.tessalund.scenes.Scene");

    manager.transitionToSceneSlideDown(second, 1.0);
    // The removal flag is set as soon as the transition is requested, before any time has passed,
    // and it stays set while the slide runs.
    EXPECT_TRUE(first->shouldBeGCD);
    advance(500);
    EXPECT_TRUE(first->shouldBeGCD);
    // 1100 ms in total passes the 1.0 s slide, after which the first scene has been taken off the
    // stage.
    advance(600);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_FALSE(second->shouldBeGCD);

    manager.presentModalScene(popup, 1.0);
    // 1.6 s lets the 1.0 s presentation finish; the 0.5 s dismissal then gets 600 ms.
    advance(1600);
    manager.dismissModal(0.5);
    advance(600);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(fw::Lib::current()->children(), (std::vector<fw::DisplayObjectPtr>{second}));
}

}  // namespace
