// Every shipped level is played start to end by the scripted player: pressing and
// dragging barriers through the stage's input, on the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "support/GameFixture.h"
#include "support/LevelTrial.h"

namespace {

class LevelsPlayableTest : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelsPlayableTest, TheScriptedPlayerWinsWithinTheTimeLimit) {
    const auto levels = LevelTrial::loadLevels();
    ASSERT_EQ(levels.size(), 39u);
    const auto& level = levels[static_cast<size_t>(GetParam())];
    ASSERT_EQ(level->getName(), std::to_string(GetParam() + 1));

    const auto result = LevelTrial::play(*this, level);

    ASSERT_TRUE(result.won) << "level " << level->getName() << " was lost";
    EXPECT_LT(result.msToWin, level->getTimeLimit() * 1000);
    // The perfect score sits just under this player's score: three stars are within reach,
    // and only for play close to its best. A miss means the level file and the play no
    // longer agree: recalibrate with levelcheck --calibrate.
    EXPECT_EQ(result.stars, 3) << "score " << result.score << " of perfect " << level->getPerfectScore();
    EXPECT_LT(result.score - level->getPerfectScore(), 100) << "three stars come too cheaply";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelsPlayableTest, ::testing::Range(0, 39),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
