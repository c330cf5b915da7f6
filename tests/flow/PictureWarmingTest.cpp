#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/Game.h"
#include "game/common/SceneManager.h"
#include "game/extras/PictureWarmer.h"
#include "game/extras/Utils.h"
#include "game/gameentities/Level.h"
#include "game/graphics/Ball.h"
#include "game/graphics/Barrier.h"
#include "game/menus/LevelIcon.h"
#include "game/scenes/AreYouSurePrompt.h"
#include "game/scenes/GameCompleteScene.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LevelCompleteScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/Splash.h"
#include "game/scenes/TitleScreen.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Lib.h"
#include "support/GameFixture.h"

namespace {

using game::Utils;

// The splash decodes the later screens' pictures while it is up, so none of them stalls
// on a picture's first use.
class PictureWarmingTest : public GameFixture {
protected:
    static game::SceneManager& manager() { return game::SceneManager::getInstance(); }
    template <class T>
    std::shared_ptr<T> current() {
        return std::dynamic_pointer_cast<T>(manager().currentScene);
    }
    static std::set<std::string> cached() {
        std::set<std::string> ids;
        for (const auto& [id, data] : Utils::loadGraphicCache) ids.insert(id);
        return ids;
    }
    void pressOn(const fw::DisplayObjectPtr& object) {
        const fw::Rectangle r = object->getBounds(nullptr);
        press(r.x + r.width / 2, r.y + r.height / 2);
        release(r.x + r.width / 2, r.y + r.height / 2);
    }
};

// The first frame comes at once with the splash picture and nothing else decoded; from
// the second frame on each frame takes in at most one picture, decoded on the side, and
// by the title every one of them is in the cache and readied for drawing.
TEST_F(PictureWarmingTest, TheSplashWarmsEveryLaterPictureAtMostOneAFrame) {
    backend().setDrawing(true);
    bootGame();
    fw::Lib::poll();
    ASSERT_EQ(fw::Lib::framesDrawn(), 1);
    EXPECT_EQ(cached(), std::set<std::string>{"images/splash.png"});
    auto splash = Utils::loadGraphicCache.at("images/splash.png")->image();
    EXPECT_EQ(pixel(512, 384), splash->argb[static_cast<size_t>(384 * splash->width + 512)]);

    size_t before = Utils::loadGraphicCache.size();
    while (current<game::Splash>()) {
        frame();
        if (current<game::Splash>()) {
            EXPECT_LE(Utils::loadGraphicCache.size(), before + 1) << fw::Lib::getTimer();
        }
        before = Utils::loadGraphicCache.size();
    }
    ASSERT_NE(current<game::TitleScreen>(), nullptr);
    const auto warm = game::PictureWarmer::pictures();
    for (const auto& id : warm) {
        SCOPED_TRACE(id);
        ASSERT_EQ(Utils::loadGraphicCache.count(id), 1u);
        EXPECT_NE(Utils::loadGraphicCache.at(id), nullptr);
    }
    EXPECT_EQ(backend().preparedImages(), static_cast<int>(warm.size()));
}

// Every picture the screens and pop-ups after the splash load was decoded by the end of
// the splash: the marks in the asset table cover them all.
TEST_F(PictureWarmingTest, NoLaterScreenOrPopUpDecodesAPicture) {
    bootGame();
    advance(3009);
    auto title = current<game::TitleScreen>();
    ASSERT_NE(title, nullptr);
    const std::set<std::string> warmed = cached();

    // Title, picker, the first level under its tutorial, and home's question.
    advance(4505);
    pressOn(title->playButton);
    auto picker = current<game::LevelPicker>();
    ASSERT_NE(picker, nullptr);
    advance(2533);
    pressOn(picker->levelIcons.at(0));
    auto level = current<game::Game>();
    ASSERT_NE(level, nullptr);
    advance(2006);
    auto tutorial = std::dynamic_pointer_cast<game::HowToPlayScene>(manager().currentModalScene);
    ASSERT_NE(tutorial, nullptr);
    pressOn(tutorial->buttonGraphic);
    advance(3009);
    ASSERT_TRUE(level->gameStarted);
    pressOn(level->homeButton);
    EXPECT_NE(std::dynamic_pointer_cast<game::AreYouSurePrompt>(manager().currentModalScene), nullptr);

    // What the tour does not reach: the other pop-ups, every tile, every ball and the
    // barriers of a later level.
    std::make_shared<game::GameOverScene>();
    std::make_shared<game::GameCompleteScene>();
    auto complete = std::make_shared<game::LevelCompleteScene>(1000, 900, 1.0, "10");
    for (int star = 1; star <= 3; ++star) complete->awardStar(star, 0.1);
    complete->awardPersonalBestMarker();
    auto somewhere = std::make_shared<game::Level>("2", "n_a", 60);
    for (int stars = 0; stars <= 3; ++stars) std::make_shared<game::LevelIcon>(somewhere, stars, false);
    std::make_shared<game::LevelIcon>(somewhere, 0, true);
    for (const auto& color : Utils::randomColorNames()) std::make_shared<game::Ball>(color, 1.0, 0, true);
    std::make_shared<game::Barrier>(20, 100, true);

    EXPECT_EQ(cached(), warmed);
}

}  // namespace
