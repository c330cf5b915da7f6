// The real program, closed while the level-complete pop-up shows: the win is kept, or, when
// it cannot be saved at all, named, with a failure status.
#include <gtest/gtest.h>

#include <filesystem>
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

using ClosedWindowTest = ScriptedProcessTest;

TEST_F(ClosedWindowTest, AWinKeepsItsResultWhenTheWindowClosesOnTheLevelCompletePopUp) {
    const std::vector<std::string> toTile = pressesToTiles({1});
    ASSERT_EQ(toTile.size(), 1u);
    const std::string& presses = toTile[0];

    GameProcess game;
    game.write("config/gameConfig.xml", scripted::levelsWonAtOnce(game.read("config/gameConfig.xml"), {"2"}));
    auto before = flow::freshProgress();
    before[1].locked = false;
    game.write(kSave, flow::progressText(before));
    ReplaceCounter replaces(game.progressFile());
    // The level starts about 2.5 s after its tile and is won at once; its pop-up waits for
    // an answer that never comes, and the window closes 20 s later.
    const GameProcess::Result result = game.run(33000, presses);
    ASSERT_FALSE(result.timedOut) << result.output;
    ASSERT_EQ(result.status, 0) << result.output;

    const fw::Value stored = fw::SerializedText::read(game.read(kSave));
    const fw::Value* entries = stored.get("levelStats");
    ASSERT_TRUE(entries && entries->isList());
    const fw::Value& second = entries->asList().at(1);
    const int score = second.get("score")->asInt();
    const int stars = second.get("achievementLevel")->asInt();
    EXPECT_GT(score, 9000);
    EXPECT_EQ(stars, 3);
    auto after = before;
    after[1] = {stars, false, score};
    after[2].locked = false;
    EXPECT_EQ(game.read(kSave), flow::progressText(after));
    EXPECT_EQ(replaces.count(), 1);
}

// The folder refuses every write (read-only, and the game runs as a user whom that stops):
// the win's save fails in play, is tried once more at the end, and the program then says
// which progress it lost and fails, instead of ending as if all were well.
TEST_F(ClosedWindowTest, AWinThatCannotBeSavedIsNamedAndTheProgramFails) {
    const std::vector<std::string> toTile = pressesToTiles({1});
    ASSERT_EQ(toTile.size(), 1u);
    GameProcess game;
    game.write("config/gameConfig.xml", scripted::levelsWonAtOnce(game.read("config/gameConfig.xml"), {"2"}));
    auto before = flow::freshProgress();
    before[1].locked = false;
    game.write(kSave, flow::progressText(before));
    game.runWithoutPrivileges();
    fs::permissions(game.path("sharedobjects"), fs::perms(0555));

    const GameProcess::Result result = game.run(20000, toTile[0]);
    ASSERT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.status, 1) << result.output;
    const std::string error = result.errorLine();
    EXPECT_EQ(error.rfind("Error : Could not save: level 2 won with ", 0), 0u) << result.output;
    EXPECT_NE(error.find(" points and 3 stars, level 3 unlocked (Could not write:"), std::string::npos) << error;
    EXPECT_EQ(game.read(kSave), flow::progressText(before));
}

}  // namespace
