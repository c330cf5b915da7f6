#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/ApplicationMain.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/extras/Utils.h"
#include "game/scenes/AreYouSurePrompt.h"
#include "game/scenes/GameOverScene.h"
#include "platform/display/Lib.h"
#include "platform/utils/ByteArray.h"
#include "support/GameFixture.h"

namespace {

using game::BallPtr;
using game::GamePtr;

struct Spawn {
    double x, y, speed, vx, vy;
    bool operator==(const Spawn&) const = default;
};

// Plays shipped levels through the real input path: presses, moves and lifts on the stage.
class GameplayFlowTest : public GameFixture {
protected:
    static std::shared_ptr<game::Level> shippedLevel(int index) {
        std::any asset = game::ApplicationMain::getAsset("config/gameConfig.xml");
        auto bytes = std::any_cast<std::shared_ptr<fw::ByteArray>>(asset);
        return game::GameConfig::loadAllLevels(bytes->toString()).at(static_cast<size_t>(index));
    }

    // Boots with level `index` of the level file fading in as a player would reach it.
    void playShipped(int index) {
        bootWith([this, index] {
            auto first = std::make_shared<game::Scene>();
            game::SceneManager::getInstance().runWithScene(first);
            game = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
            game->initializeGame(shippedLevel(index));
            game::SceneManager::getInstance().transitionToSceneFade(game, game::GameConfig::sceneTransitionDuration);
        });
    }
    void runUntil(const std::function<bool()>& done, int maxMs) {
        for (int t = 0; t < maxMs && !done(); t += 17) frame();
    }
    game::SceneManager& manager() { return game::SceneManager::getInstance(); }
    bool popupIs(const std::string& name) {
        return manager().currentModalScene && manager().currentModalScene->className() == name;
    }
    std::vector<Spawn> spawns(const GamePtr& g) const {
        std::vector<Spawn> out;
        for (const auto& b : g->balls) out.push_back({b->x, b->y, b->movementSpeed, b->velocityX, b->velocityY});
        return out;
    }
    // Presses the middle of a sprite, wherever its scene has put it.
    void pressOn(const fw::DisplayObjectPtr& button) {
        auto r = button->getBounds(nullptr);
        press(r.x + r.width / 2, r.y + r.height / 2);
        release(r.x + r.width / 2, r.y + r.height / 2);
    }

    // Home as the game judges it, without the zone test's side effects.
    bool atHome(const BallPtr& b) const {
        const double zw = 1024.0 / static_cast<double>(game->barriers.size() + 1);
        for (size_t i = 0; i < game->zoneColorTargetsBallsWithColor.size(); ++i)
            if (b->x >= i * zw && b->x + b->width() <= i * zw + zw) return game->zoneColorTargetsBallsWithColor[i] == b->color;
        return false;
    }
    bool allHome() const {
        return std::all_of(game->balls.begin(), game->balls.end(), [this](const BallPtr& b) { return atHome(b); });
    }
    bool overAnyBall(double x, double y) const {
        return std::any_of(game->balls.begin(), game->balls.end(),
                           [&](const BallPtr& b) { return b->getBounds(nullptr).contains(x, y); });
    }

    // One steering step: the gap of each barrier goes to meet the nearest stray ball that
    // heads for it, by a drag on the frame picture beside the barrier.
    void steer() {
        for (const auto& barrier : game->barriers) {
            const double bx = barrier->x + 10;
            BallPtr target;
            for (const auto& b : game->balls) {
                if (atHome(b)) continue;
                const double cx = b->getCenter().x;
                const bool heading = (cx < bx) == (b->velocityX > 0);
                if (!heading || std::abs(cx - bx) > 300) continue;
                if (!target || std::abs(cx - bx) < std::abs(target->getCenter().x - bx)) target = b;
            }
            if (!target) continue;
            const double gap = barrier->gapLength;
            const double want = std::clamp(target->getCenter().y - gap / 2, 30.0, 678.0 - gap);
            const double delta = std::round(want - (barrier->y + barrier->barrierBlockHeight));
            if (std::abs(delta) < 2) continue;
            for (double py = 40; py <= 690; py += 10) {
                if (overAnyBall(bx, py) || py + delta < 0 || py + delta > 767) continue;
                press(bx, py);
                move(bx, py + delta);
                release(bx, py + delta);
                break;
            }
        }
    }

    GamePtr game;
};

// Scripted drags bring every ball home; the level is judged won on the very frame on which
// the last ball lies wholly in its zone.
TEST_F(GameplayFlowTest, ScriptedDragsWinTheFirstLevel) {
    playShipped(0);
    runUntil([&] { return game->gameStarted; }, 5000);
    ASSERT_TRUE(game->gameStarted);
    ASSERT_EQ(game->balls.size(), 4u);
    bool ended = false;
    for (int t = 0; t < 60000 && !ended; t += 17) {
        steer();
        const bool homeBefore = allHome();
        frame();
        ended = !game->hasEventListener("enterFrame");
        ASSERT_FALSE(homeBefore) << "all balls were home a frame before the win";
        if (!ended) {
            ASSERT_FALSE(allHome()) << "all balls home, yet the level goes on";
        }
    }
    ASSERT_TRUE(ended) << "the scripted player did not finish in time";
    std::cout << "won with " << game->timerBar->getPercentageTimeRemaining() << " % left, score " << game->score
              << ", " << game->numStars << " stars\n";
    EXPECT_TRUE(allHome());
    const double p = game->timerBar->getPercentageTimeRemaining();
    EXPECT_GT(p, 0);
    EXPECT_GT(game->score, 0);
    EXPECT_LE(game->score, 10000);
    EXPECT_GE(game->numStars, 1);
    EXPECT_TRUE(popupIs("com.dorvix.tessalund.scenes.LevelCompleteScene"));
    for (const char* type : {"mouseDown", "mouseMove", "mouseUp"}) EXPECT_FALSE(game->hasEventListener(type));
    EXPECT_FALSE(game->homeButton->mouseEnabled);
    // The bar drains in 3.5 s while the pop-up counts up; nothing else moves.
    const double x0 = game->balls[0]->x;
    advance(3600);
    EXPECT_TRUE(game->timerBar->expired);
    EXPECT_EQ(game->balls[0]->x, x0);
    EXPECT_EQ(game::Utils::getScoreForLevel(0), 0) << "nothing is stored before the pop-up's answer";
}

// Left alone, the first level runs out of time: game over, the lose sound, and its button
// fades in a restart whose balls spawn exactly as before.
TEST_F(GameplayFlowTest, TimeRunsOutThenTheLevelRestartsTheSame) {
    playShipped(0);
    runUntil([&] { return game->gameStarted; }, 5000);
    const auto firstSpawns = spawns(game);
    runUntil([&] { return manager().currentModalScene != nullptr; }, 70000);
    ASSERT_TRUE(popupIs("com.dorvix.tessalund.scenes.GameOverScene"));
    EXPECT_TRUE(game->timerBar->expired);
    EXPECT_LE(game->timerBar->getPercentageTimeRemaining(), 0);
    EXPECT_EQ(soundIds().back(), "sounds/lose.wav");
    EXPECT_FALSE(game->hasEventListener("enterFrame"));

    advance(1600);  // the pop-up has grown in
    auto popup = std::dynamic_pointer_cast<game::GameOverScene>(manager().currentModalScene);
    ASSERT_TRUE(popup);
    pressOn(popup->buttonGraphic);
    auto old = game;
    runUntil([&] { return manager().currentScene != old; }, 3000);
    auto fresh = std::dynamic_pointer_cast<game::Game>(manager().currentScene);
    ASSERT_TRUE(fresh && fresh != old);
    game = fresh;
    runUntil([&] { return fresh->gameStarted; }, 5000);
    EXPECT_EQ(spawns(fresh), firstSpawns);
    EXPECT_EQ(old->balls.size(), 0u) << "the old scene was disposed";
}

// Home asks first; "no" lets the level go on, and the timer counted none of the pause.
TEST_F(GameplayFlowTest, HomeThenNoCountsNoneOfThePause) {
    playShipped(0);
    runUntil([&] { return game->gameStarted; }, 5000);
    advance(2006);  // whole frames, so one frame is 17 ms
    pressOn(game->homeButton);
    ASSERT_TRUE(popupIs("com.dorvix.tessalund.scenes.AreYouSurePrompt"));
    EXPECT_TRUE(game->mIsPaused);
    EXPECT_FALSE(game->retryButton->mouseEnabled);
    const double counted = game->timerBar->timePassed;
    const double x0 = game->balls[0]->x;
    advance(10000);
    // The bar gets its frame before the play scene pauses it: one frame at most.
    EXPECT_LE(game->timerBar->timePassed - counted, 17);
    EXPECT_EQ(game->balls[0]->x, x0);
    pressOn(game->retryButton);  // switched off while the prompt is shown
    EXPECT_EQ(game->reasonForAreYouSure, "quit");

    auto prompt = std::dynamic_pointer_cast<game::AreYouSurePrompt>(manager().currentModalScene);
    pressOn(prompt->buttonGraphicNo);
    runUntil([&] { return manager().currentModalScene == nullptr; }, 3000);
    EXPECT_FALSE(game->mIsPaused);
    frame();
    EXPECT_LE(game->timerBar->timePassed - counted, 2 * 17);
    EXPECT_TRUE(game->homeButton->mouseEnabled);
    EXPECT_NE(game->balls[0]->x, x0);
}

// Retry asks first; "yes" fades in a fresh copy of the level.
TEST_F(GameplayFlowTest, RetryThenYesRestarts) {
    playShipped(0);
    runUntil([&] { return game->gameStarted; }, 5000);
    const auto firstSpawns = spawns(game);
    advance(1000);
    pressOn(game->retryButton);
    ASSERT_TRUE(popupIs("com.dorvix.tessalund.scenes.AreYouSurePrompt"));
    EXPECT_EQ(game->reasonForAreYouSure, "retry");
    advance(1600);
    auto prompt = std::dynamic_pointer_cast<game::AreYouSurePrompt>(manager().currentModalScene);
    pressOn(prompt->buttonGraphicYes);
    auto old = game;
    runUntil([&] { return manager().currentScene != old; }, 3000);
    game = std::dynamic_pointer_cast<game::Game>(manager().currentScene);
    ASSERT_TRUE(game && game != old);
    runUntil([&] { return game->gameStarted; }, 5000);
    EXPECT_EQ(spawns(game), firstSpawns);
}

// A disposed and dropped play scene leaves no display object behind.
TEST_F(GameplayFlowTest, DisposeReleasesEverything) {
    bootWith([] { game::SceneManager::getInstance().runWithScene(std::make_shared<game::Scene>()); });
    advance(100);
    const long before = fw::DisplayObject::liveCount();
    {
        auto level = shippedLevel(7);
        game = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
        game->initializeGame(level);
        manager().transitionToSceneFade(game, 0.5);
        runUntil([&] { return game->gameStarted; }, 5000);
        advance(1000);
        press(300, 300);  // hold a barrier while the scene goes
        manager().transitionToSceneFade(std::make_shared<game::Scene>(), 0.5);
        advance(600);
        EXPECT_EQ(game->balls.size(), 0u);
        EXPECT_EQ(game->timerBar, nullptr);
        EXPECT_EQ(game->numChildren(), 0);
        game = nullptr;
    }
    advance(100);
    // The first empty scene has gone the same way, and a new empty one stands in its place.
    EXPECT_EQ(fw::DisplayObject::liveCount(), before);
}

// A scene disposed while its balls are still due to spawn creates none afterwards.
TEST_F(GameplayFlowTest, SpawnTimersDoNotReachADisposedScene) {
    bootWith([] { game::SceneManager::getInstance().runWithScene(std::make_shared<game::Scene>()); });
    game = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
    game->initializeGame(shippedLevel(0));
    fw::Lib::current()->addChild(game);
    game->startGame();
    frame();
    game->dispose();
    advance(1000);
    EXPECT_TRUE(game->balls.empty());
    EXPECT_FALSE(game->gameStarted);
    std::weak_ptr<game::Game> weak = game;
    fw::Lib::current()->removeChild(game);
    game = nullptr;
    advance(100);
    EXPECT_TRUE(weak.expired());
}

// The picture of the first level in play, kept beside the sources for the documentation
// (PLUMIX_UPDATE_DOCS=1 writes docs/play.png).
TEST_F(GameplayFlowTest, ScreenshotOfTheFirstLevel) {
    playShipped(0);
    runUntil([&] { return game->gameStarted; }, 5000);
    advance(4000);
    const std::string path = screenshot("play.png");
    ASSERT_FALSE(path.empty());
    auto channel = [this](int x, int y, int shift) { return static_cast<int>((pixel(x, y) >> shift) & 0xFF); };
    EXPECT_GT(channel(256, 300, 16), channel(256, 300, 0) + 60) << "the red zone on the left";
    EXPECT_GT(channel(768, 300, 0), channel(768, 300, 16) + 60) << "the light blue zone on the right";
    EXPECT_NE(pixel(511, 100), pixel(480, 100)) << "the barrier between them";
    if (std::getenv("PLUMIX_UPDATE_DOCS"))
        std::filesystem::copy_file(path, PLUMIX_SOURCE_DIR "/docs/play.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
