// The scripted player moves barriers only as a person can: through presses, moves and
// lifts that reach the play scene's own handlers, with two fingers on a touch device and
// one on a mouse.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/Game.h"
#include "game/common/SceneManager.h"
#include "support/GameFixture.h"
#include "support/LevelTrial.h"
#include "support/ScriptedPlayer.h"

namespace {

// A play scene that counts the input reaching it and, when deaf, drops it.
class ListeningGame : public game::Game {
public:
    using Game::Game;
    bool deaf = false;
    int downs = 0, moves = 0, ups = 0;
    void onDown(fw::Event& e) override {
        ++downs;
        if (!deaf) Game::onDown(e);
    }
    void onMove(fw::Event& e) override {
        ++moves;
        if (!deaf) Game::onMove(e);
    }
    void onUp(fw::Event& e) override {
        ++ups;
        if (!deaf) Game::onUp(e);
    }
};

class ScriptedPlayerTest : public GameFixture {
protected:
    // Boots with shipped level `index` and runs frames until its balls are all out.
    void start(int index, bool touchDevice, bool deaf = false) {
        backend().setTouchDevice(touchDevice);
        auto level = LevelTrial::loadLevels().at(static_cast<size_t>(index));
        bootWith([&] {
            game = std::make_shared<ListeningGame>(fw::Point(30, 30), fw::Point(994, 678));
            game->initializeGame(level);
            game->deaf = deaf;
            game::SceneManager::getInstance().runWithScene(game);
            game->startGame();
        });
        for (int i = 0; i < 300 && !game->gameStarted; ++i) frame();
        ASSERT_TRUE(game->gameStarted);
    }

    int grabbedNow() const {
        int n = 0;
        for (const auto& b : game->barriers) n += b->isGrabbed() ? 1 : 0;
        return n;
    }

    std::vector<double> barrierTops() const {
        std::vector<double> tops;
        for (const auto& b : game->barriers) tops.push_back(b->y);
        return tops;
    }

    // Plays until a pop-up ends the level; the most barriers held at once, or -1 when
    // the level did not end in `maxMs`.
    int playToTheEnd(int maxMs) {
        ScriptedPlayer player(*this, *game, ScriptedPlayer::Options());
        int most = 0;
        for (int t = 0; t < maxMs; t += 17) {
            if (game::SceneManager::getInstance().isDisplayingModalDialog()) return most;
            player.step(17);
            most = std::max(most, grabbedNow());
            frame();
        }
        return -1;
    }

    std::shared_ptr<ListeningGame> game;
};

TEST_F(ScriptedPlayerTest, BarriersMoveOnlyThroughTheScenesInputHandlers) {
    start(9, true, true);  // three zones, two barriers; the scene hears but drops input
    const auto before = barrierTops();
    ScriptedPlayer player(*this, *game, ScriptedPlayer::Options());
    for (int i = 0; i < 300; ++i) {
        player.step(17);
        frame();
    }
    EXPECT_GT(game->downs, 0) << "the player never pressed";
    EXPECT_EQ(barrierTops(), before);
    EXPECT_EQ(grabbedNow(), 0);
}

TEST_F(ScriptedPlayerTest, TwoFingersHoldTwoBarriersAtOnceOnATouchDevice) {
    start(9, true);
    const int most = playToTheEnd(game->kTimeLimit * 1000);
    ASSERT_GE(most, 0) << "level 10 did not end";
    EXPECT_EQ(most, 2);
    EXPECT_GT(game->moves, 0);
    EXPECT_EQ(game::SceneManager::getInstance().currentModalScene->className(),
              "com.dorvix.tessalund.scenes.LevelCompleteScene");
}

TEST_F(ScriptedPlayerTest, OneMouseHoldsOneBarrierAtATime) {
    start(9, false);
    ASSERT_FALSE(game->mMultiTouch);
    const int most = playToTheEnd(game->kTimeLimit * 1000);
    ASSERT_GE(most, 0) << "level 10 did not end";
    EXPECT_EQ(most, 1);
    EXPECT_EQ(game::SceneManager::getInstance().currentModalScene->className(),
              "com.dorvix.tessalund.scenes.LevelCompleteScene");
}

}  // namespace
