#include <string>

#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/LevelCount.h"
#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Ui.h"
#include "game/extras/Utils.h"
#include "game/scenes/AreYouSurePrompt.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/LevelCompleteScene.h"

namespace game {

void Game::setButtonsOff() {
    for (auto* button : {&homeButton, &retryButton})
        if (*button) Ui::disable(**button, 0.3);
}

void Game::setButtonsLit() {
    for (auto* button : {&retryButton, &homeButton}) {
        if (!*button) continue;
        (*button)->mouseEnabled = true;
        (*button)->alpha = 1.0;
    }
}

void Game::endGame(bool won, bool quiet) {
    setButtonsOff();
    stopListening();
    if (quiet) return;
    if (!won) {
        SoundManager::getInstance().playSound("sounds/lose.wav");
        SceneManager::getInstance().presentModalScene(std::make_shared<GameOverScene>(),
                                                      GameConfig::sceneTransitionDuration);
        return;
    }
    // Only timed levels end, so the bar is there; without one the whole time counts as left.
    const double p = timerBar ? timerBar->getPercentageTimeRemaining() : 100;
    score = static_cast<int>(GameConfig::scoreMax * (p * 0.01));
    numStars = 0;
    const double perfect = curLevel->getPerfectScore();
    if (score >= perfect * GameConfig::scoreAwardOneScalar) numStars = 1;
    if (score >= perfect * GameConfig::scoreAwardTwoScalar) numStars = 2;
    if (score >= perfect * GameConfig::scoreAwardThreeScalar) numStars = 3;
    // The rest of the bar runs out while the pop-up counts the score up.
    if (timerBar) {
        timerBar->pause();
        timerBar->drain(GameConfig::scoreAwardDuration);
    }

    const int n = levelNumber();
    // Every level with a progress entry shows its best, one past kLastLevel too, though it never stores one.
    const bool stored = n >= 1 && n <= kProgressEntries;
    const int best = stored ? Utils::getScoreForLevel(n - 1) : 0;
    auto popup = std::make_shared<LevelCompleteScene>(curLevel->getPerfectScore(), score,
                                                      GameConfig::scoreAwardDuration * 0.5,
                                                      stored ? std::to_string(best) : "-");
    if (stored && best < score) popup->awardsCertificate = true;
    // Kept at once, after the best the pop-up compares with was read: a window closed
    // (or a process killed) while the pop-up shows keeps the win.
    saveUserScores();
    popup->autoClose = DEBUG_AI;
    SceneManager::getInstance().presentModalScene(popup, GameConfig::sceneTransitionDuration);
}

void Game::home_onClick(fw::Event&) {
    if (SceneManager::getInstance().isDisplayingModalDialog()) return;
    Ui::pressBounce(homeButton);
    mIsPaused = true;
    reasonForAreYouSure = "quit";
    SceneManager::getInstance().presentModalScene(std::make_shared<AreYouSurePrompt>(),
                                                  GameConfig::sceneTransitionDuration);
    for (auto* button : {&retryButton, &homeButton})
        if (*button) Ui::disable(**button, 0.3, false);
}

void Game::retry_onClick(fw::Event&) {
    if (SceneManager::getInstance().isDisplayingModalDialog()) return;
    Ui::pressBounce(retryButton);
    mIsPaused = true;
    reasonForAreYouSure = "retry";
    SceneManager::getInstance().presentModalScene(std::make_shared<AreYouSurePrompt>(),
                                                  GameConfig::sceneTransitionDuration);
    for (auto* button : {&retryButton, &homeButton})
        if (*button) Ui::disable(**button, 0.3, false);
}

// Only the levels 1 to kLastLevel store a result; the last one leads to the game-complete screen.
// A level's result is written once, when it is won; the pop-up's answers, which save too,
// then find it written.
void Game::saveUserScores() {
    const int n = levelNumber();
    if (n < 1 || n > kLastLevel || resultSaved) return;
    resultSaved = true;
    // Unlocks entry n, the next level's: level n's own results sit at n - 1.
    Utils::storeLevelResult(n - 1, score, numStars);
}

}  // namespace game
