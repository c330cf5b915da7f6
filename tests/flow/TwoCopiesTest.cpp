// Copies of the real program saving in one folder, one of them stopped or killed in the
// middle of a save, as a slow or killed process would be, or both on a slow disk. A save
// that meets another copy's never holds play up and is never lost: it lands when the
// other copy is done, at the latest at the program's end, which waits for it; a copy that
// cannot save by then says what it lost and fails.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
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
    // The environment of a copy that the preloaded library watches or slows down (each of
    // `settings` is "NAME=value"); a sanitized build must accept a library loaded before its
    // own runtime.
    static std::vector<std::string> preloaded(std::vector<std::string> settings) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        settings.push_back(std::string("LD_PRELOAD=") + PLUMIX_SAVE_HOLD_LIBRARY);
        settings.push_back("ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":verify_asan_link_order=0");
        return settings;
    }
    static std::vector<std::string> watched(const std::string& variable, const std::string& file) {
        return preloaded({variable + "=" + file});
    }

    // A copy started with `presses` that stops between writing its first save and the
    // rename, and makes `note` then; null (and a failure) when it ended instead.
    static std::unique_ptr<GameProcess::Running> startHeld(const GameProcess& game, int exitAfterMs,
                                                           const std::string& presses, const std::string& note) {
        auto copy = game.start(exitAfterMs, presses, watched("PLUMIX_HOLD_SAVE", note));
        EXPECT_TRUE(waitUntil([&] { return fs::exists(note) || copy->ended(); }));
        if (!copy->ended()) return copy;
        ADD_FAILURE() << "not held: " << copy->finish().output;
        return nullptr;
    }

    // Waits for each copy's end: each ends well (status 0).
    static void expectEndedWell(const std::vector<GameProcess::Running*>& copies) {
        for (GameProcess::Running* copy : copies) {
            const GameProcess::Result result = copy->finish();
            EXPECT_EQ(result.status, 0) << result.output;
        }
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

    // Expects the file to hold `expected` with the wins of the levels at `indexes` (won at
    // once, with nearly all of their time left) and the levels after them open.
    static void expectWins(const GameProcess& game, std::vector<flow::LevelProgress> expected,
                           const std::vector<size_t>& indexes) {
        const fw::Value stored = fw::SerializedText::read(game.read(kSave));
        const fw::Value* entries = stored.get("levelStats");
        ASSERT_TRUE(entries && entries->isList());
        for (size_t won : indexes) {
            const fw::Value& entry = entries->asList().at(won);
            expected[won] = {entry.get("achievementLevel")->asInt(), false, entry.get("score")->asInt()};
            EXPECT_GT(expected[won].score, 9000) << "level " << won + 1;
            EXPECT_EQ(expected[won].stars, 3) << "level " << won + 1;
            expected[won + 1].locked = false;
        }
        EXPECT_EQ(game.read(kSave), flow::progressText(expected));
    }
};

const std::string kWaitLine = "Waiting for another copy of the game to finish saving ";

// Copy A wins level 2 and is held between writing its temporary file and the rename for
// 8 s, longer than any wait in play. Copy B wins level 3 meanwhile and plays on to its end:
// its save is kept, not waited for, and its only wait is the one at its end, for A. Once
// A goes on, both wins are in the file and both copies end well. Where nothing ordered the
// saves, A's rename put back a file without B's win; where B waited in play, it gave up
// after 5 s and lost its win at its end.
TEST_F(TwoCopiesTest, AWinHeldLongerThanAnyWaitAndAnotherCopysWinAreBothKept) {
    const std::vector<std::string> presses = pressesToTiles({1, 2});
    ASSERT_EQ(presses.size(), 2u);
    GameProcess game;
    const auto expected = prepare(game);
    const std::string held = game.path("a-held");
    const std::string waits = game.path("b-waits");

    auto a = startHeld(game, 33000, presses[0], held);
    ASSERT_NE(a, nullptr);
    const auto heldSince = std::chrono::steady_clock::now();
    auto b = game.start(33000, presses[1], watched("PLUMIX_NOTE_LOCK_WAIT", waits));
    ASSERT_TRUE(waitUntil([&] { return fs::exists(waits) || b->ended(); }));
    ASSERT_FALSE(b->ended()) << b->finish().output;
    const std::string saidBeforeWaiting = b->outputSoFar();
    EXPECT_NE(saidBeforeWaiting.find("Another copy of the game is saving: level 3 won with "), std::string::npos)
        << saidBeforeWaiting;
    EXPECT_NE(saidBeforeWaiting.find(kWaitLine), std::string::npos)
        << "B waited before its end:\n" << saidBeforeWaiting;
    std::this_thread::sleep_until(heldSince + std::chrono::seconds(8));
    EXPECT_FALSE(b->ended()) << "B ended without its win saved";

    ::kill(a->pid(), SIGCONT);
    expectEndedWell({a.get(), b.get()});
    expectWins(game, expected, {1, 2});
    EXPECT_TRUE(temporaries(game).empty());
}

// SIGTERM ends a copy as a closed window does: its kept win is written before it goes,
// once the copy holding the lock is done.
TEST_F(TwoCopiesTest, ACopyEndedBySigtermWritesItsKeptWinFirst) {
    const std::vector<std::string> presses = pressesToTiles({1, 2});
    ASSERT_EQ(presses.size(), 2u);
    GameProcess game;
    const auto expected = prepare(game);
    const std::string held = game.path("a-held");
    auto a = startHeld(game, 33000, presses[0], held);
    ASSERT_NE(a, nullptr);

    // Far longer than the test: only the signal ends it.
    auto b = game.start(10000000, presses[1]);
    ASSERT_TRUE(waitUntil([&] {
        return b->outputSoFar().find("Another copy of the game is saving") != std::string::npos || b->ended();
    }));
    ::kill(b->pid(), SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return b->outputSoFar().find(kWaitLine) != std::string::npos || b->ended(); }));
    EXPECT_FALSE(b->ended()) << b->finish().output;
    ::kill(a->pid(), SIGCONT);
    expectEndedWell({a.get(), b.get()});
    expectWins(game, expected, {1, 2});
}

// A copy held in the middle of its save for good: the other copy ends within its last
// save's wait, with a failure status and a line that names the win it could not save.
TEST_F(TwoCopiesTest, ACopyThatNeverGetsTheLockNamesWhatItCouldNotSaveAndFails) {
    const std::vector<std::string> presses = pressesToTiles({1, 2});
    ASSERT_EQ(presses.size(), 2u);
    GameProcess game;
    const std::string before = flow::progressText(prepare(game));
    const std::string held = game.path("a-held");
    auto a = startHeld(game, 33000, presses[0], held);
    ASSERT_NE(a, nullptr);

    // Its level is won at about 13 s; the end soon after leaves the whole of its last
    // save's wait within the time a test gives a program.
    const GameProcess::Result b = game.start(16000, presses[1])->finish();
    ASSERT_FALSE(b.timedOut) << b.output;
    EXPECT_EQ(b.status, 1) << b.output;
    const std::string saved = fs::canonical(game.progressFile()).string();
    EXPECT_NE(b.output.find(kWaitLine + saved + " (at most 60 s), to save: level 3 won with "), std::string::npos)
        << b.output;
    const std::string error = b.errorLine();
    EXPECT_EQ(error.rfind("Error : Could not save: level 3 won with ", 0), 0u) << b.output;
    EXPECT_NE(error.find(" points and 3 stars, level 4 unlocked (another copy of the game held the save lock of " +
                         saved + " for 60 s)"),
              std::string::npos)
        << error;
    EXPECT_EQ(game.read(kSave), before);
}

// A copy stopped in the middle of its first save, in an empty folder, does not keep
// another copy from starting: that one plays its time out, and its own first record waits
// for the other's at its end. Where the start waited, it gave up after 5 s and the program
// ended with an error.
TEST_F(TwoCopiesTest, ACopyStoppedInItsFirstSaveDoesNotStopAnotherFromStarting) {
    GameProcess game;
    const std::string held = game.path("a-held");
    auto a = startHeld(game, 4000, "", held);
    ASSERT_NE(a, nullptr);

    auto b = game.start(4000, "");
    ASSERT_TRUE(waitUntil([&] { return b->outputSoFar().find(kWaitLine) != std::string::npos || b->ended(); }));
    ASSERT_FALSE(b->ended()) << b->finish().output;
    EXPECT_NE(b->outputSoFar().find("to save: the first progress record (level 1 open)"), std::string::npos)
        << b->outputSoFar();
    ::kill(a->pid(), SIGCONT);
    expectEndedWell({a.get(), b.get()});
    EXPECT_EQ(game.read(kSave), flow::progressText(flow::freshProgress()));
}

// On a slow disk (each sync 3 s, two of them under the lock in each save) two copies win
// at the same moment: whichever saves second waits its turn, and both wins are kept. Where
// a save gave up after 5 s, the second win was lost.
TEST_F(TwoCopiesTest, OnASlowDiskTwoCopiesWinningTogetherBothKeepTheirWins) {
    const std::vector<std::string> presses = pressesToTiles({1, 2});
    ASSERT_EQ(presses.size(), 2u);
    GameProcess game;
    const auto expected = prepare(game);
    const std::vector<std::string> slow = preloaded({"PLUMIX_SLOW_SYNC_MS=3000"});
    auto a = game.start(20000, presses[0], slow);
    auto b = game.start(20000, presses[1], slow);
    expectEndedWell({a.get(), b.get()});
    expectWins(game, expected, {1, 2});
}

// A copy of another account (here "nobody", where the tests run as root) saves in a folder
// it may write but not list, held between its write and its rename; a copy of the tests'
// own account starts meanwhile. Both take the same lock, so the second does not take the
// first one's temporary file for a killed save's and remove it: the held win lands. Where
// the first could not lock the folder, the second removed its file and the win was lost.
TEST_F(TwoCopiesTest, ACopyOfAnotherAccountKeepsItsSaveFromBeingClearedAway) {
    const std::vector<std::string> presses = pressesToTiles({1});
    ASSERT_EQ(presses.size(), 1u);
    GameProcess game;
    const auto expected = prepare(game);
    game.runWithoutPrivileges();
    fs::permissions(game.path("sharedobjects"), fs::perms(0333));
    const std::string held = game.path("sharedobjects/a-held");

    auto a = startHeld(game, 33000, presses[0], held);
    ASSERT_NE(a, nullptr);
    game.runWithPrivileges();
    const GameProcess::Result other = game.run(1000);
    EXPECT_EQ(other.status, 0) << other.output;
    ::kill(a->pid(), SIGCONT);
    const GameProcess::Result first = a->finish();
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output.find("Could not save"), std::string::npos) << first.output;
    fs::permissions(game.path("sharedobjects"), fs::perms(0755));
    expectWins(game, expected, {1});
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

    auto killed = startHeld(game, 33000, presses[0], held);
    ASSERT_NE(killed, nullptr);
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
