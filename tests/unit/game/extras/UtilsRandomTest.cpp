/*
 * Checks the generator shared through Utils and the colour picker built on it, which turns a draw
 * into a colour name by multiplying it by eight.
 */
#include <gtest/gtest.h>

#include "unit/game/extras/SeedFor.h"
#include "game/extras/Random.h"
#include "game/extras/Utils.h"
#include "support/RuntimeFixture.h"

using game::Utils;

class UtilsRandomTest : public GameRuntimeTest {};

TEST_F(UtilsRandomTest, SharedGeneratorFollowsItsSeed) {
    Utils::setRandomSeed(123);
    EXPECT_EQ(Utils::getCurrentRandomSeed(), 123);
    EXPECT_EQ(Utils::getNextRandom(), 0.0019252868387152318);
    EXPECT_EQ(Utils::getCurrentRandomSeed(), 2067261);
}

TEST_F(UtilsRandomTest, RandomColorScalesTheDrawByEight) {
    const struct {
        int32_t seed;
        double draw;
        const char* color;
    } cases[] = {
        {0, 0.0, "darkblue"},
        {seedGivingDraw(0.999), 0.999, "red"},
        {seedGivingState(1073741823), 1.0, "turquoise"},  // only an exact 1.0 reaches index 8
        {seedGivingDraw(0.5), 0.5, "orange"},
    };
    for (const auto& c : cases) {
        // Each case seeds twice: once to confirm the draw, and once so getRandomColor uses that
        // same draw.
        Utils::setRandomSeed(c.seed);
        EXPECT_NEAR(Utils::getNextRandom(), c.draw, 1e-9) << c.color;
        Utils::setRandomSeed(c.seed);
        EXPECT_EQ(Utils::getRandomColor(), c.color);
    }
}

TEST_F(UtilsRandomTest, RandomColorNeverGivesYellow) {
    Utils::setRandomSeed(123);
    // 2000 colours drawn one after another from seed 123 must never include yellow or turquoise.
    for (int i = 0; i < 2000; ++i) {
        const std::string color = Utils::getRandomColor();
        EXPECT_NE(color, "yellow");
        EXPECT_NE(color, "turquoise");
    }
}
