/*
 * Renders the title screen, the level picker, a level-complete pop-up over a running level and the
 * game-complete screen once their animations have settled, and saves each as a picture. Every case
 * boots through bootOn, which seeds stored progress before its scene is built. shoot then writes
 * the file and checks that the centre pixel is not white.
 */
#include <any>
#include <cstdlib>

#include "game/ApplicationMain.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/extras/Utils.h"
#include "game/scenes/GameCompleteScene.h"
#include "game/scenes/LevelCompleteScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "platform/utils/ByteArray.h"
#include "unit/game/scenes/MenuFixture.h"

namespace {

// Renders each menu screen at rest. With PLUMIX_WRITE_DOCS=1 the pictures go to docs/ (how
// the README's pictures are made); otherwise into the case's temporary folder.
class MenuScreenshotTest : public MenuFixture {
protected:
    void shoot(const std::string& name) {
        // Only whether the variable is set is tested, so any value, even an empty one, sends the
        // pictures to docs/.
        const bool toDocs = std::getenv("PLUMIX_WRITE_DOCS") != nullptr;
        const std::string path = toDocs ? std::string(PLUMIX_SOURCE_DIR) + "/docs/" + name : name;
        EXPECT_NE(screenshot(path), "") << path;
        // Something was drawn over the white stage.
        EXPECT_NE(pixel(512, 384) & 0xFFFFFF, 0xFFFFFFu);
    }
    void bootOn(const std::function<game::ScenePtr()>& make) {
        bootWith([make] {
            game::Utils::initializeGame();
            // Levels 1 to 6 are unlocked, and levels 0 to 5 get 3 - level % 4 stars, so 3, 2, 1,
            // 0, 3, 2; level 6 is open but has no rating.
            for (int level = 0; level < 6; ++level) {
                game::Utils::unlockLevel(level + 1);
                game::Utils::setAchievementForLevel(level, 3 - level % 4);
            }
            game::SceneManager::getInstance().runWithScene(make());
        });
    }
};

TEST_F(MenuScreenshotTest, Title) {
    bootOn([] { return std::make_shared<game::TitleScreen>(); });
    // By about 2.5 s both the logo and the play button are at rest, so 4 s leaves a margin.
    advance(4000);
    shoot("title.png");
}

TEST_F(MenuScreenshotTest, Picker) {
    bootOn([] { return std::make_shared<game::LevelPicker>(); });
    advance(2600);
    shoot("picker.png");
}

TEST_F(MenuScreenshotTest, LevelComplete) {
    std::shared_ptr<game::Game> play;
    bootOn([&play] {
        std::any file = game::ApplicationMain::getAsset("config/gameConfig.xml");
        // std::any_cast throws std::bad_any_cast if the asset is held as any type other than a
        // ByteArray pointer.
        auto levels = game::GameConfig::loadAllLevels(std::any_cast<std::shared_ptr<fw::ByteArray>>(file)->toString());
        play = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
        // at(4) takes the fifth level and throws if fewer than five were loaded.
        play->initializeGame(levels.at(4));
        return play;
    });
    // The game is started after the boot, so six seconds of play pass before the pop-up arrives.
    play->startGame();
    advance(6000);
    auto popup = std::make_shared<game::LevelCompleteScene>(10000, 7400, 3.5, "5200");
    popup->awardsCertificate = true;
    manager().presentModalScene(popup, game::GameConfig::sceneTransitionDuration);
    advance(6000);
    shoot("level-complete.png");
}

TEST_F(MenuScreenshotTest, GameComplete) {
    bootOn([] { return std::make_shared<game::GameCompleteScene>(); });
    advance(2000);
    shoot("game-complete.png");
}

}  // namespace
