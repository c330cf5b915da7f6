#include <gtest/gtest.h>

#include <memory>

#include "game/Assets.h"
#include "game/GameRuntime.h"
#include "game/common/SceneManager.h"
#include "game/extras/Utils.h"
#include "game/scenes/Scene.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Lib.h"
#include "platform/ui/Multitouch.h"
#include "tween/Actuate.h"

namespace {

// Whatever one game runtime went through, destroying it leaves nothing for the next one:
// no scene, tween, cached picture, asset table, seed or touch mode, and no completion of
// a tween that was still running.
TEST(GameRuntimeTest, DestroyingItLeavesNothingForTheNext) {
    int fired = 0;
    std::weak_ptr<game::Scene> scene;
    {
        game::GameRuntime runtime(std::make_unique<fw::HeadlessBackend>());
        fw::Lib::setAssetRoot(PLUMIX_SOURCE_DIR "/assets");
        fw::Lib::create({}, 1024, 768, 60, 0xFFFFFF, 0, "t", "t");
        auto shown = std::make_shared<game::Scene>();
        scene = shown;
        game::SceneManager::getInstance().runWithScene(shown);
        tween::Actuate::timer(1.0).onComplete([&fired, shown] { ++fired; });
        game::Utils::setRandomSeed(123);
        game::Utils::loadGraphic("images/ball_red.png");
        fw::Multitouch::inputMode = fw::MultitouchInputMode::TOUCH_POINT;
        ASSERT_TRUE(game::Assets::initialized);
        ASSERT_EQ(game::Utils::loadGraphicCache.size(), 1u);
    }
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(scene.expired());

    game::GameRuntime next;
    EXPECT_EQ(game::SceneManager::getInstance().currentScene, nullptr);
    EXPECT_EQ(tween::Actuate::activeCount(), 0u);
    EXPECT_TRUE(game::Utils::loadGraphicCache.empty());
    EXPECT_FALSE(game::Assets::initialized);
    EXPECT_TRUE(game::Assets::resourceNames.empty());
    EXPECT_EQ(game::Utils::getCurrentRandomSeed(), 0);
    EXPECT_EQ(fw::Multitouch::inputMode, fw::MultitouchInputMode::NONE);
}

}  // namespace
