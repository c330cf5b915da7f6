#pragma once
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/extras/Utils.h"
#include "support/HeadlessFixture.h"

// The shipped levels, and a play scene of one of them booted on a headless stage: what the
// drawn-play test and the play benchmarks both start from.
namespace shipped {

inline std::vector<std::shared_ptr<game::Level>> levels() {
    std::ifstream in(PLUMIX_SOURCE_DIR "/assets/config/gameConfig.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return game::GameConfig::loadAllLevels(text.str());
}

// The shipped level with the most balls (then barriers): the most that moves in a frame.
inline std::shared_ptr<game::Level> busiestLevel() {
    std::shared_ptr<game::Level> busiest;
    for (const auto& level : levels()) {
        if (!busiest || level->getNumBalls() > busiest->getNumBalls() ||
            (level->getNumBalls() == busiest->getNumBalls() && level->getNumBarriers() > busiest->getNumBarriers()))
            busiest = level;
    }
    return busiest;
}

// Boots `app` with a fresh progress store and `level`'s play scene running, not yet started.
inline std::shared_ptr<game::Game> bootPlay(HeadlessFixture& app, const std::shared_ptr<game::Level>& level) {
    std::shared_ptr<game::Game> play;
    app.boot([&] {
        game::Utils::initializeGame();
        play = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
        play->initializeGame(level);
        game::SceneManager::getInstance().runWithScene(play);
    });
    return play;
}

}  // namespace shipped
