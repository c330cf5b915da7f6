#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/common/SceneManager.h"
#include "game/gameentities/Level.h"
#include "platform/display/Lib.h"
#include "support/GameFixture.h"
#include "tween/Actuate.h"

// Builds levels in code and runs one play scene on the headless stage.
class PlayFixture : public GameFixture {
protected:
    struct BallSpec {
        std::string color;
        double minSpeed = 1.0;
        double maxSpeed = 1.0;
    };

    static std::shared_ptr<game::Level> makeLevel(int timeLimit, const std::vector<std::string>& zones,
                                                  const std::vector<BallSpec>& ballSpecs,
                                                  const std::vector<double>& gaps, int seed = 123,
                                                  const std::string& name = "7") {
        auto level = std::make_shared<game::Level>(name, "n_a", timeLimit);
        level->setSeed(seed);
        for (const auto& z : zones) level->addZoneColor(z);
        for (const auto& b : ballSpecs) level->addBall(b.color, b.minSpeed, b.maxSpeed, 0);
        for (double g : gaps) level->addBarrier(g);
        return level;
    }

    // A new play scene of `level` as the current scene (set up, not started). The first
    // call boots the stage with it.
    game::GamePtr show(const std::shared_ptr<game::Level>& level) {
        auto build = [this, level] {
            game = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
            game->initializeGame(level);
            game::SceneManager::getInstance().runWithScene(game);
        };
        if (booted) {
            build();
        } else {
            booted = true;
            bootWith(build);
        }
        return game;
    }

    // A new runtime (stage, managers, tweens, sound record) and an empty progress store, so
    // a case of a table starts afresh within one test; the next show() boots again.
    void TearDownScene() {
        if (game) game->dispose();
        game = nullptr;
        restart();
        booted = false;
        std::error_code ignored;
        std::filesystem::remove_all(tempDir() + "/sharedobjects", ignored);
    }

    // Starts the level and runs frames until every ball is out and the level runs.
    void startAndRun() {
        game->startGame();
        for (int i = 0; i < 1000 && !game->gameStarted; ++i) frame();
    }

    // A started level's balls, frozen where the test puts them.
    game::BallPtr placeBall(size_t index, double x, double y, double vx, double vy, double speed = 0.1) {
        auto ball = game->balls.at(index);
        ball->x = x;
        ball->y = y;
        ball->velocityX = vx;
        ball->velocityY = vy;
        ball->movementSpeed = speed;
        return ball;
    }

    game::GamePtr game;
    bool booted = false;
};
