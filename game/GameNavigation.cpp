#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/LevelCount.h"
#include "game/LevelFile.h"
#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Utils.h"
#include "game/scenes/GameCompleteScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "platform/system/Log.h"

namespace game {

namespace {
const std::string kLevelComplete = "com.dorvix.tessalund.scenes.LevelCompleteScene";
const std::string kHowToPlay = "com.dorvix.tessalund.scenes.HowToPlayScene";
const std::string kGameOver = "com.dorvix.tessalund.scenes.GameOverScene";
const std::string kAreYouSure = "com.dorvix.tessalund.scenes.AreYouSurePrompt";
}  // namespace

void Game::modalWasDismissed(const ScenePtr& modal, const std::string& result) {
    setButtonsLit();
    const std::string name = modal ? modal->className() : "";
    if (name == kLevelComplete) {
        if (result == Scene::BUTTON_CLICK_HOME) {
            saveUserScores();
            // lose.wav is the sound of leaving a level for the title, won or not.
            SoundManager::getInstance().playSound("sounds/lose.wav");
            endGame(false, true);
            goToTitleScreen();
        } else if (result == Scene::BUTTON_CLICK_RETRY) {
            saveUserScores();
            restartGame();
        } else {
            SoundManager::getInstance().setBackgroundMusicVolume(1.0);
            saveUserScoresAndGotoNextLevel();
        }
    } else if (name == kHowToPlay) {
        startGame();
    } else if (name == kGameOver) {
        restartGame();
    } else if (name == kAreYouSure) {
        const bool yes = result == Scene::BUTTON_CLICK_OK;
        if (yes && reasonForAreYouSure == "quit") {
            SoundManager::getInstance().playSound("sounds/lose.wav");
            endGame(false, true);
            goToTitleScreen();
        } else if (yes && reasonForAreYouSure == "retry") {
            restartGame();
        } else if (reasonForAreYouSure == "quit" || reasonForAreYouSure == "retry") {
            mIsPaused = false;
            if (timerBar) timerBar->resume();
        }
    }
}

void Game::finishedTransitioning() {
    if (!SceneManager::getInstance().isDisplayingModalDialog()) startGame();
}

void Game::restartGame() {
    setButtonsOff();
    auto g = std::make_shared<Game>(mOrigin, mDimensions);
    g->initializeGame(curLevel);
    SceneManager::getInstance().transitionToSceneFade(g, GameConfig::sceneTransitionDuration);
}

void Game::goToTitleScreen() {
    SceneManager::getInstance().transitionToSceneSlideLeft(std::make_shared<TitleScreen>(),
                                                           GameConfig::sceneTransitionDuration);
}

// The level at position n of the level file (the one numbered n + 1), or null when the
// file holds no such level or is not a level file.
std::shared_ptr<Level> Game::levelAfter(int n) {
    const LevelFile file = LevelFile::read();
    // Mid-game a bad file must not end the game: say why, and the caller goes to the title screen.
    if (file.error) fw::Log::write("Game", __LINE__, std::string("level file: ") + file.error->what());
    if (n >= 0 && static_cast<size_t>(n) < file.levels.size()) return file.levels[static_cast<size_t>(n)];
    return nullptr;
}

void Game::saveUserScoresAndGotoNextLevel() {
    saveUserScores();
    const int n = levelNumber();
    if (n == kLastLevel) {
        SceneManager::getInstance().transitionToSceneSlideDown(std::make_shared<GameCompleteScene>(),
                                                               GameConfig::sceneTransitionDuration);
        return;
    }
    // Without a positive number (a random level, say) the next level is a new random one.
    std::shared_ptr<Level> next = n < 1 ? Utils::generateRandomLevel() : levelAfter(n);
    if (!next) {
        // No level follows in the file: better the title screen than a scene without a level.
        fw::Log::write("Game", __LINE__, "no level after level " + std::to_string(n));
        goToTitleScreen();
        return;
    }
    auto g = std::make_shared<Game>(mOrigin, mDimensions);
    g->initializeGame(next);
    SceneManager::getInstance().transitionToSceneSlideLeft(g, GameConfig::sceneTransitionDuration);
}

void Game::saveUserScoresAndExitToLevelPicker() {
    saveUserScores();
    SceneManager::getInstance().transitionToSceneSlideDown(std::make_shared<LevelPicker>(),
                                                           GameConfig::sceneTransitionDuration);
}

}  // namespace game
