/*
 * Pins the game's seeded generator to fixed values. Each step takes the product of the state and
 * 16807 in 32-bit arithmetic, and a wrapped product of exactly 2^31 - 1 gives state 0. A draw is
 * the new state's low 30 bits divided by 1073741823. Known sequences from seed 123, negative and
 * zero states, and one log line per draw are checked.
 */
#include <gtest/gtest.h>

#include "unit/game/extras/LogCapture.h"
#include "unit/game/extras/SeedFor.h"
#include "game/extras/Random.h"
#include "support/RuntimeFixture.h"

using game::Random;

class RandomTest : public PlatformRuntimeTest {};

TEST_F(RandomTest, Seed123GivesTheKnownStatesAndDraws) {
    const int32_t states[] = {2067261, 384717259, 2017191533, -1533739493, 834051741, -865643157};
    const double draws[] = {0.0019252868387152318, 0.3582958684845789, 0.8786560128244162,
                            0.5715937871221395,    0.7767712155140668, 0.19380698650498593};
    Random random(123);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(random.getRandom(), draws[i]) << "draw " << i + 1;
        // The draw is checked before the state because each call steps first and returns the draw
        // of the new state, so draws[i] pairs with states[i].
        EXPECT_EQ(random.getCurrentSeed(), states[i]) << "state " << i + 1;
    }
}

TEST_F(RandomTest, ProductWrapsIn32Bits) {
    const struct {
        int32_t from;
        int32_t to;
    } cases[] = {
        {2067261, 384717259},        // the 64-bit product would give a different state
        {2017191533, -1533739493},   // states can turn negative
        {868985321, 0},              // product is exactly 2^31 - 1
        {-868985321, 0},
        {0, 0},
        {-5, -84035},                // negative seeds are accepted
    };
    // Worked case: 2067261 x 16807 = 34744455627, and taking away 8 x 2^32 leaves 384717259.
    for (const auto& c : cases) {
        Random random(c.from);
        random.getRandom();
        EXPECT_EQ(random.getCurrentSeed(), c.to) << "from " << c.from;
    }
}

TEST_F(RandomTest, StuckAtZeroOnceReached) {
    // Once the state is 0 each later product is 0 again, so every kind of draw stays 0.
    Random random(868985321);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(random.getRandom(), 0.0);
        EXPECT_EQ(random.int_(), 0);
        EXPECT_EQ(random.float_(), 0.0);
    }
    EXPECT_EQ(random.getCurrentSeed(), 0);
}

TEST_F(RandomTest, DrawsUseTheLow30BitsOfTheNewState) {
    Random random(2017191533);  // steps to -1533739493
    // -1533739493 read unsigned is 2761227803; taking away 2 x 2^30 leaves 613744155 in the low 30
    // bits.
    EXPECT_EQ(random.int_(), 613744155);
    random.setSeed(2017191533);
    EXPECT_EQ(random.float_(), 613744155 / 1073741823.0);
    random.setSeed(2017191533);
    EXPECT_EQ(random.getRandom(), 613744155 / 1073741823.0);
}

TEST_F(RandomTest, AllOnesInTheLow30BitsDrawsExactlyOne) {
    // The seed is chosen so the step lands on 2^30 - 1, the largest low-30-bit value, so the draw
    // range includes 1.0.
    Random random(seedGivingState(1073741823));
    EXPECT_EQ(random.getRandom(), 1.0);
    EXPECT_EQ(random.getCurrentSeed(), 1073741823);
}

TEST_F(RandomTest, EveryDrawLogsThreeBeforeItSteps) {
    LogCapture log;
    Random random(123);
    random.int_();
    random.float_();
    random.getRandom();
    // Each of the three draw calls writes exactly one line; only the line's prefix and its final
    // ': 3' are checked.
    ASSERT_EQ(log.lines.size(), 3u);
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.rfind("Random:", 0), 0u) << line;
        EXPECT_EQ(line.substr(line.size() - 3), ": 3") << line;
    }
}
