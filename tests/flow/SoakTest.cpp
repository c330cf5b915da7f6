// A long session through the whole game, started as the real program starts and driven by
// presses on the stage only: title, picker, levels won by the scripted player, levels lost
// by letting the time run out, retries and quits through the yes/no prompt, the tutorial
// and the game-complete screen, for thousands of scene changes. Nothing may crash (the
// sanitizer build runs it too, with leak checks at exit), and every settled title screen
// must hold exactly as many display objects as the first one did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/Game.h"
#include "game/LevelCount.h"
#include "game/common/SceneManager.h"
#include "game/extras/Utils.h"
#include "game/gameentities/LevelStatsEntry.h"
#include "game/scenes/AreYouSurePrompt.h"
#include "game/scenes/GameCompleteScene.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LevelCompleteScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "platform/display/Lib.h"
#include "platform/net/SerializedText.h"
#include "platform/net/SharedObject.h"
#include "support/GameFixture.h"
#include "support/ScriptedPlayer.h"

namespace {

// Scene changes the session must make before it stops.
constexpr int kSceneChanges = 2000;

// Menus, transitions and pop-ups only move tweens, so they take coarse frames (a slow
// machine's frames, as long as the game's clock lets one be); play runs at the real frame
// rate for the scripted player.
constexpr int kMenuStepMs = 100;
constexpr int kPlayStepMs = 17;
constexpr int kSlowFrameMs = 34;
constexpr int kRetriesPerVisit = 8;
constexpr int kPopupInMs = 1600;     // a pop-up's 0.5 s delay and 1 s growth
constexpr int kTitleSettleMs = 3000;  // the logo, the play button and the demo's balls
constexpr int kPickerSettleMs = 2600;  // the fade and the tiles springing in
constexpr int kLongestLevelMs = 200000;  // any time limit and the spawning, with room to spare
constexpr int kOpenAtStart = 37;
constexpr int kRandomTile = game::kLastLevel;  // the shipped file holds levels 1 to kLastLevel

using game::Game;
using game::GamePtr;

struct Tally {
    int wins = 0, losses = 0, prompts = 0, tutorials = 0, gameCompletes = 0, titles = 0;
};

class SoakTest : public GameFixture {
protected:
    game::SceneManager& scenes() { return game::SceneManager::getInstance(); }
    template <class T>
    std::shared_ptr<T> current() {
        return std::dynamic_pointer_cast<T>(scenes().currentScene);
    }
    template <class T>
    std::shared_ptr<T> popup() {
        return std::dynamic_pointer_cast<T>(scenes().currentModalScene);
    }
    static void require(bool ok, const std::string& what) {
        if (!ok) throw std::runtime_error(what);
    }

    // One frame; a scene change is counted when the current scene is another one.
    void tick(int dtMs) {
        frame(dtMs);
        if (scenes().currentScene.get() != lastScene_) {
            lastScene_ = scenes().currentScene.get();
            ++sceneChanges_;
        }
    }
    void wait(int ms, int stepMs = kMenuStepMs) {
        for (int t = 0; t < ms; t += stepMs) tick(stepMs);
    }
    bool waitFor(const std::function<bool()>& done, int maxMs, int stepMs = kMenuStepMs) {
        for (int t = 0; t < maxMs && !done(); t += stepMs) tick(stepMs);
        return done();
    }
    void pressOn(const fw::DisplayObjectPtr& object) {
        require(object != nullptr, "nothing to press");
        const fw::Rectangle r = object->getBounds(nullptr);
        press(r.x + r.width / 2, r.y + r.height / 2);
        release(r.x + r.width / 2, r.y + r.height / 2);
    }

    // A title screen whose transition is over, with no pop-up and every ball of its demo in:
    // the moment at which the number of live display objects is compared.
    void settleTitle() {
        require(waitFor([&] { return current<game::TitleScreen>() && scenes().scenesToDelete.empty(); }, 10000),
                "the title screen did not come back");
        wait(kTitleSettleMs);
        require(!scenes().isDisplayingModalDialog(), "a pop-up is left over the title");
        const long live = fw::DisplayObject::liveCount();
        if (titleLiveCount_ < 0) titleLiveCount_ = live;
        require(live == titleLiveCount_, "title screen number " + std::to_string(tally_.titles) + " holds " +
                                             std::to_string(live) + " display objects, the first held " +
                                             std::to_string(titleLiveCount_));
        ++tally_.titles;
    }

    std::shared_ptr<game::LevelPicker> openPicker() {
        pressOn(current<game::TitleScreen>()->playButton);
        auto picker = current<game::LevelPicker>();
        require(picker != nullptr, "play did not lead to the picker");
        wait(kPickerSettleMs);
        return picker;
    }

    // Presses a tile of the picker and returns the running level (after the tutorial of "1").
    GamePtr startLevel(int tile) {
        auto picker = openPicker();
        pressOn(picker->levelIcons.at(static_cast<size_t>(tile)));
        auto level = current<Game>();
        require(level != nullptr, "tile " + std::to_string(tile) + " did not start a level");
        if (auto tutorial = popup<game::HowToPlayScene>()) {
            wait(kPopupInMs);
            pressOn(tutorial->buttonGraphic);
            ++tally_.tutorials;
        }
        require(waitFor([&] { return level->gameStarted; }, 15000), "the level did not start");
        return level;
    }

    // Home, then yes: a new title screen slides in.
    void quitToTitle() { answerPrompt(current<Game>()->homeButton, true); }
    void answerPrompt(const fw::DisplayObjectPtr& button, bool yes) {
        pressOn(button);
        auto prompt = popup<game::AreYouSurePrompt>();
        require(prompt != nullptr, "no yes/no prompt");
        wait(kPopupInMs);
        pressOn(yes ? prompt->buttonGraphicYes : prompt->buttonGraphicNo);
        require(waitFor([&] { return !scenes().isDisplayingModalDialog(); }, 5000), "the prompt stays");
        ++tally_.prompts;
    }
    void waitForNextLevel(const GamePtr& old) {
        require(waitFor([&] { return current<Game>() && current<Game>() != old; }, 5000), "no new level came");
        require(waitFor([&] { return current<Game>()->gameStarted; }, 15000), "the new level did not start");
    }

    // --- episodes: each starts on a settled title screen and ends on the way back to one.
    // They hold no scene when they return, so the count of live objects is the game's own.

    void roundTrip() { pressOn(openPicker()->homeButton); }

    // Home asks, "no" plays on; retry asks, "yes" restarts (a few times); home and "yes" quit.
    void promptsThenQuit(int tile) {
        auto level = startLevel(tile);
        wait(500, kPlayStepMs);
        answerPrompt(level->homeButton, false);
        require(!level->mIsPaused, "the level stayed paused after no");
        for (int retry = 0; retry < kRetriesPerVisit; ++retry) {
            wait(300, kPlayStepMs);
            answerPrompt(level->retryButton, true);
            waitForNextLevel(level);
            level = current<Game>();
        }
        level.reset();
        quitToTitle();
    }

    // Nobody plays: the time runs out (or, rarely, the drift alone brings every ball home).
    // A slow machine's frames: the simulation takes whatever time passed.
    void leaveAlone(int tile) {
        auto level = startLevel(tile);
        require(waitFor([&] { return scenes().isDisplayingModalDialog(); }, kLongestLevelMs, kSlowFrameMs),
                "the time never ran out");
        endOfLevel(level, 1);
    }

    // The scripted player plays the level; the level-complete pop-up's `choice` follows.
    void playToTheEnd(int tile, int choice) {
        auto level = startLevel(tile);
        backend().setTouchDevice(tile % 2 == 0);  // the next scenes alternate touch and mouse
        ScriptedPlayer player(*this, *level, {});
        for (int t = 0; t < kLongestLevelMs && !scenes().isDisplayingModalDialog(); t += kPlayStepMs) {
            player.step(kPlayStepMs);
            tick(kPlayStepMs);
        }
        player.liftAll();
        require(scenes().isDisplayingModalDialog(), "the level never ended");
        endOfLevel(level, choice);
    }
    // Game over restarts the level; after a win, `choice` picks home, retry or continue.
    void endOfLevel(const GamePtr& level, int choice) {
        if (auto over = popup<game::GameOverScene>()) {
            ++tally_.losses;
            wait(kPopupInMs);
            pressOn(over->buttonGraphic);
            waitForNextLevel(level);
            return quitToTitle();
        }
        auto done = popup<game::LevelCompleteScene>();
        require(done != nullptr, "no end-of-level pop-up but " + scenes().currentModalScene->className());
        ++tally_.wins;
        require(waitFor([&] { return done->presentationFinished; }, 10000), "the count-up never ended");
        answerLevelComplete(level, done, choice);
    }
    void answerLevelComplete(const GamePtr& level, const std::shared_ptr<game::LevelCompleteScene>& done, int choice) {
        if (choice == 0) {
            pressOn(done->buttonHomeGraphic);
            return;
        }
        pressOn(choice == 1 ? done->buttonRetryGraphic : done->buttonGraphic);
        if (choice == 2 && level->levelNumber() == game::kLastLevel) return finishTheGame();
        waitForNextLevel(level);
        quitToTitle();
    }
    void finishTheGame() {
        require(waitFor([&] { return current<game::GameCompleteScene>() && scenes().scenesToDelete.empty(); }, 10000),
                "the game-complete screen did not come");
        wait(kPopupInMs);
        pressOn(current<game::GameCompleteScene>()->buttonGraphicHome);
        ++tally_.gameCompletes;
    }

    // The first locked level's tile; once every level is open, now and then the last level
    // (towards the game-complete screen), else the first few in turn.
    int tileToWin() {
        for (int k = 1; k < game::kLastLevel; ++k)
            if (game::Utils::isLevelLocked(k)) return k - 1;
        const int turn = tally_.wins % 8;
        return turn == 0 ? game::kLastLevel - 1 : turn % 4;
    }
    int someOpenTile(int round) {
        int open = 1;
        while (open < game::kLastLevel && !game::Utils::isLevelLocked(open)) ++open;
        return round % 4 == 3 ? kRandomTile : round % open;
    }

    Tally tally_;
    long titleLiveCount_ = -1;
    int sceneChanges_ = 0;
    game::Scene* lastScene_ = nullptr;
};

// A returning player's save: levels 1 to kOpenAtStart won before, so the session reaches
// the last level and the game-complete screen without playing through all of them.
void writeReturningPlayersSave(const std::string& folder) {
    fw::Value::List entries;
    for (int k = 0; k < game::kProgressEntries; ++k)
        entries.push_back(
            game::LevelStatsEntry{k >= kOpenAtStart, k < kOpenAtStart ? 5000 : 0, k < kOpenAtStart ? 2 : 0}.toValue());
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/tessalundProgress.sol")
        << fw::SerializedText::write(fw::Value(fw::Value::Record{{"levelStats", fw::Value(std::move(entries))}}));
}

TEST_F(SoakTest, ThousandsOfSceneChangesLeaveNothingBehind) {
    writeReturningPlayersSave(fw::SharedObject::directory());
    bootGame();
    tick(kMenuStepMs);
    settleTitle();
    for (int round = 0; sceneChanges_ < kSceneChanges; ++round) {
        roundTrip();
        settleTitle();
        promptsThenQuit(someOpenTile(round));
        settleTitle();
        if (round % 8 == 0) {
            // Home, retry or continue after a win; the last level always continues.
            const int tile = tileToWin();
            playToTheEnd(tile, tile == game::kLastLevel - 1 ? 2 : round / 8 % 3);
            settleTitle();
        }
        if (round % 16 == 4) {
            leaveAlone(round % 9);  // the short early levels
            settleTitle();
        }
    }
    std::cout << "scene changes " << sceneChanges_ << ", title screens " << tally_.titles << ", wins "
              << tally_.wins << ", losses " << tally_.losses << ", prompts " << tally_.prompts << ", tutorials "
              << tally_.tutorials << ", games completed " << tally_.gameCompletes << ", live display objects "
              << titleLiveCount_ << "\n";
    EXPECT_GE(sceneChanges_, kSceneChanges);
    // The session went everywhere it was meant to go.
    EXPECT_GT(tally_.wins, 0);
    EXPECT_GT(tally_.losses, 0);
    EXPECT_GT(tally_.tutorials, 0);
    EXPECT_GT(tally_.gameCompletes, 0);
}

}  // namespace
