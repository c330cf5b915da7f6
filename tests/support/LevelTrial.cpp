/*
 * Builds the play scene inside the boot callback, then steps the scripted player and the fixture
 * one 17 ms frame at a time until a modal dialog shows or the frame budget runs out. A win is read
 * from the pop-up's class name, and only then are time, score and stars copied from the scene.
 * loadLevels reads a whole level file and hands its text to the game's parser.
 */
#include "support/LevelTrial.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Utils.h"
#include "tween/Actuate.h"

namespace {
constexpr int kFrameMs = 17;
const std::string kLevelComplete = "com.dorvix.tessalund.scenes.LevelCompleteScene";
}  // namespace

LevelTrial::Result LevelTrial::play(HeadlessFixture& fixture, const std::shared_ptr<game::Level>& level) {
    return play(fixture, level, Setup());
}

LevelTrial::Result LevelTrial::play(HeadlessFixture& fixture, const std::shared_ptr<game::Level>& level,
                                    const Setup& setup) {
    fixture.backend().setTouchDevice(setup.touchDevice);
    game::GamePtr game;
    // The callback runs when the window is created; if it never runs, game stays null and the
    // check below throws.
    fixture.boot([&] {
        game = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
        game->initializeGame(level);
        game->DEBUG_AI = setup.selfPlaying;
        game::SceneManager::getInstance().runWithScene(game);
        game->startGame();
    });
    if (!game) throw std::runtime_error("the play scene was not built");

    auto& scenes = game::SceneManager::getInstance();
    ScriptedPlayer player(fixture, *game, setup.player);
    Result result;
    // The spawning, the whole time limit and a little more: the timer ends it before.
    const int maxFrames = (level->getNumBalls() * 100 + level->getTimeLimit() * 1000 + 2000) / kFrameMs;
    while (result.frames < maxFrames && !scenes.isDisplayingModalDialog()) {
        // In self-playing mode the scene moves its own gaps, so no input is sent.
        if (!setup.selfPlaying) player.step(kFrameMs);
        fixture.frame(kFrameMs);
        ++result.frames;
    }
    auto popup = scenes.currentModalScene;
    result.won = popup && popup->className() == kLevelComplete;
    if (result.won) {
        // The winning frame counted its time before the scene saw every ball home.
        result.msToWin = static_cast<int>(game->timerBar->timePassed);
        result.score = game->score;
        result.stars = game->numStars;
    }
    // Any touch still held is ended before the result is returned.
    player.liftAll();
    return result;
}

LevelTrial::Result LevelTrial::playFresh(const std::shared_ptr<game::Level>& level, const Setup& setup) {
    HeadlessFixture fixture;  // a runtime of the trial's own
    return play(fixture, level, setup);
}

std::vector<std::shared_ptr<game::Level>> LevelTrial::loadLevels(const std::string& path) {
    // An empty path picks the game's own config file from the source tree.
    const std::string file = path.empty() ? PLUMIX_SOURCE_DIR "/assets/config/gameConfig.xml" : path;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return game::GameConfig::loadAllLevels(text.str());
}

