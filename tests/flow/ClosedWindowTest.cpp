// The real program, closed while the level-complete pop-up shows: the win is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/SerializedText.h"
#include "platform/net/Value.h"
#include "support/FlowHelpers.h"
#include "support/GameProcess.h"
#include "support/ReplaceCounter.h"
#include "support/ScriptedProcess.h"

namespace {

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

}  // namespace
