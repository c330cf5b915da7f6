// The self-playing path: a level left to the scene's own debug rule is won without any
// input, its level-complete pop-up closes itself after the count-up, the result is
// stored and the next level of the file slides in and starts.
#include <gtest/gtest.h>

#include <memory>

#include "game/Game.h"
#include "game/common/SceneManager.h"
#include "game/extras/Utils.h"
#include "game/scenes/LevelCompleteScene.h"
#include "support/GameFixture.h"
#include "support/LevelTrial.h"

namespace {

class SelfPlayingFlowTest : public GameFixture {
protected:
    // Frames of the virtual clock until `done` holds or `ms` have passed.
    template <typename Done>
    bool runUntil(int ms, Done done) {
        for (int t = 0; t < ms; t += 17) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    game::SceneManager& scenes() { return game::SceneManager::getInstance(); }
};

TEST_F(SelfPlayingFlowTest, AWonLevelClosesItsPopUpAndGoesOnToTheNextLevel) {
    const auto levels = LevelTrial::loadLevels();
    game::GamePtr first;
    bootWith([&] {
        game::Utils::initializeGame();  // the progress store, as the real start makes it
        first = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
        first->initializeGame(levels.at(0));
        first->DEBUG_AI = true;
        scenes().runWithScene(first);
        first->startGame();
    });
    ASSERT_EQ(first->curLevel->getName(), "1");

    const int limitMs = first->kTimeLimit * 1000;
    ASSERT_TRUE(runUntil(limitMs, [&] { return scenes().currentModalScene != nullptr; }));
    auto popup = std::dynamic_pointer_cast<game::LevelCompleteScene>(scenes().currentModalScene);
    ASSERT_NE(popup, nullptr) << "the level was not won: " << scenes().currentModalScene->className();
    EXPECT_TRUE(popup->autoClose);
    EXPECT_GT(first->score, 0);

    // Nobody presses continue: the count-up ends, the pop-up closes, the next level comes.
    ASSERT_TRUE(runUntil(15000, [&] {
        return scenes().currentModalScene == nullptr && scenes().currentScene != first;
    }));
    auto next = std::dynamic_pointer_cast<game::Game>(scenes().currentScene);
    ASSERT_NE(next, nullptr) << scenes().currentScene->className();
    EXPECT_EQ(next->curLevel->getName(), "2");
    EXPECT_TRUE(popup->presentationFinished);
    EXPECT_EQ(game::Utils::getScoreForLevel(0), first->score);
    EXPECT_FALSE(game::Utils::isLevelLocked(1));
    EXPECT_TRUE(runUntil(5000, [&] { return next->gameStarted; })) << "the next level never started";
}

}  // namespace
