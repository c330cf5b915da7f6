// Two copies of the real program saving in one folder, one of them stopped or killed in the
// middle of a save, as a slow or killed process would be.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/SerializedText.h"
#include "platform/net/Value.h"
#include "support/FlowHelpers.h"
#include "support/GameProcess.h"
#include "support/ReplaceCounter.h"
#include "support/ScriptedProcess.h"

namespace {

namespace fs = std::filesystem;

const std::string kSave = "sharedobjects/tessalundProgress.sol";

// Waits for something another process does; false after a minute.
bool waitUntil(const std::function<bool()>& done) { return GameProcess::waitUntil(done, std::chrono::minutes(1)); }

// The names in the save folder that a save writes before its rename.
std::vector<std::string> temporaries(const GameProcess& game) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(game.path("sharedobjects"))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("tessalundProgress.sol.tmp", 0) == 0) names.push_back(name);
    }
    return names;
}

class TwoCopiesTest : public ScriptedProcessTest {
protected:
    // The environment of a copy that the preloaded library watches; a sanitized build
    // must accept a library loaded before its own runtime.
    static std::vector<std::string> watched(const std::string& variable, const std::string& file) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        return {std::string("LD_PRELOAD=") + PLUMIX_SAVE_HOLD_LIBRARY, variable + "=" + file,
                "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":verify_asan_link_order=0"};
    }

    // Levels 2 and 3 are won on their first frame, and both are open.
    std::vector<flow::LevelProgress> prepare(GameProcess& game) {
        game.write("config/gameConfig.xml", scripted::levelsWonAtOnce(game.read("config/gameConfig.xml"), {"2", "3"}));
        auto progress = flow::freshProgress();
        progress[1].locked = false;
        progress[2].locked = false;
        game.write(kSave, flow::progressText(progress));
        return progress;
    }
};

// Copy A wins level 2 and stops between writing its temporary file and the rename; copy B
// wins level 3 meanwhile. B's save waits for A's to end and builds on it, so neither win
// is lost: where nothing orders the saves, B saves at once and A's rename then puts back a
// file without B's win.
TEST_F(TwoCopiesTest, AWinStoppedBeforeItsRenameAndAnotherCopysWinAreBothKept) {
    const std::vector<std::string> presses = pressesToTiles({1, 2});
    ASSERT_EQ(presses.size(), 2u);
    GameProcess game;
    auto expected = prepare(game);
    const std::string held = game.path("a-held");
    const std::string waits = game.path("b-waits");

    auto a = game.start(33000, presses[0], watched("PLUMIX_HOLD_SAVE", held));
    ASSERT_TRUE(waitUntil([&] { return fs::exists(held) || a->ended(); }));
    ASSERT_FALSE(a->ended()) << a->finish().output;
    auto b = game.start(33000, presses[1], watched("PLUMIX_NOTE_LOCK_WAIT", waits));
    ASSERT_TRUE(waitUntil([&] { return fs::exists(waits) || b->ended(); }));
    EXPECT_TRUE(fs::exists(waits)) << "B's save did not wait for A's";
    ::kill(a->pid(), SIGCONT);
    const GameProcess::Result first = a->finish();
    const GameProcess::Result second = b->finish();
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;

    const fw::Value stored = fw::SerializedText::read(game.read(kSave));
    const fw::Value* entries = stored.get("levelStats");
    ASSERT_TRUE(entries && entries->isList());
    for (size_t won : {1u, 2u}) {
        // Won at once, with nearly all of the level's time left.
        const fw::Value& entry = entries->asList().at(won);
        expected[won] = {entry.get("achievementLevel")->asInt(), false, entry.get("score")->asInt()};
        EXPECT_GT(expected[won].score, 9000) << "level " << won + 1;
        EXPECT_EQ(expected[won].stars, 3) << "level " << won + 1;
    }
    expected[3].locked = false;
    EXPECT_EQ(game.read(kSave), flow::progressText(expected));
    EXPECT_TRUE(temporaries(game).empty());
}

// A copy killed between writing its save and the rename leaves its temporary file; the
// next start clears it and touches nothing else: the progress and every other file in the
// folder stay as they were.
TEST_F(TwoCopiesTest, WhatAKilledSaveLeftIsClearedAtTheNextStart) {
    const std::vector<std::string> presses = pressesToTiles({1});
    ASSERT_EQ(presses.size(), 1u);
    GameProcess game;
    const std::string before = flow::progressText(prepare(game));
    game.write("sharedobjects/tessalundProgress.sol.damaged", "an older damaged save");
    game.write("sharedobjects/notes.txt", "the player's own");
    const std::string held = game.path("held");

    auto killed = game.start(33000, presses[0], watched("PLUMIX_HOLD_SAVE", held));
    ASSERT_TRUE(waitUntil([&] { return fs::exists(held) || killed->ended(); }));
    ASSERT_FALSE(killed->ended()) << killed->finish().output;
    ::kill(killed->pid(), SIGKILL);
    killed->finish();
    ASSERT_EQ(temporaries(game).size(), 1u);
    EXPECT_EQ(game.read(kSave), before);

    ReplaceCounter replaces(game.progressFile());
    const GameProcess::Result next = game.run(1000);
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_TRUE(temporaries(game).empty());
    EXPECT_EQ(game.read(kSave), before);
    EXPECT_EQ(replaces.count(), 0);
    EXPECT_EQ(game.read("sharedobjects/tessalundProgress.sol.damaged"), "an older damaged save");
    EXPECT_EQ(game.read("sharedobjects/notes.txt"), "the player's own");
}

}  // namespace
