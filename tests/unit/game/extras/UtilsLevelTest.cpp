/*
 * Checks Utils::generateRandomLevel, which seeds the shared generator from the clock and then
 * draws a level's seed, barriers, zone colours and balls. FixedClock replaces Utils::clockSeconds
 * so that each test decides the seed. levelDrawnByHand repeats the drawing order with public
 * calls, and expectSameLevel compares two levels field by field. Further tests sweep 300 clock
 * seconds for value ranges, match each barrier to its log line and cover a seed of 0.
 */
#include <gtest/gtest.h>

#include <set>

#include "unit/game/extras/LogCapture.h"
#include "game/extras/Utils.h"
#include "support/RuntimeFixture.h"

using game::Level;
using game::Utils;

namespace {

// Pins the current runtime's clock the random level is seeded from.
class FixedClock {
public:
    // Every later call to Utils::clockSeconds returns the given seconds.
    explicit FixedClock(int64_t seconds) { Utils::clockSeconds = [seconds] { return seconds; }; }
};

void expectSameLevel(Level& a, Level& b) {
    EXPECT_EQ(a.getName(), b.getName());
    EXPECT_EQ(a.getSeed(), b.getSeed());
    EXPECT_EQ(a.getTimeLimit(), b.getTimeLimit());
    EXPECT_EQ(a.getPerfectScore(), b.getPerfectScore());
    EXPECT_EQ(a.getZoneColors(), b.getZoneColors());
    // Counts are asserted before the loops, so a shorter list on either side stops the test
    // instead of being indexed past its end.
    ASSERT_EQ(a.getNumBarriers(), b.getNumBarriers());
    for (size_t i = 0; i < a.getBarriers().size(); ++i) {
        EXPECT_EQ(a.getBarriers()[i].gapSize, b.getBarriers()[i].gapSize);
    }
    ASSERT_EQ(a.getNumBalls(), b.getNumBalls());
    for (size_t i = 0; i < a.getBalls().size(); ++i) {
        EXPECT_EQ(a.getBalls()[i].color, b.getBalls()[i].color);
        EXPECT_EQ(a.getBalls()[i].minSpeed, b.getBalls()[i].minSpeed);
        EXPECT_EQ(a.getBalls()[i].maxSpeed, b.getBalls()[i].maxSpeed);
        EXPECT_EQ(a.getBalls()[i].targetZoneCol, b.getBalls()[i].targetZoneCol);
    }
}

// The generator's recipe followed by hand from a given seed.
Level levelDrawnByHand(int32_t seed) {
    Utils::setRandomSeed(seed);
    Level level("Random", "n_a", 100);
    // The order of draws matters: the level seed takes the first draw after seeding, so any
    // reordering here changes every later value.
    level.setSeed(static_cast<int>(Utils::getNextRandom() * 1000));
    level.setPerfectScore(8000);
    // int(2 x draw + 1) gives 1 for draws below 0.5 and 2 from 0.5 up to just under 1.
    const int barriers = static_cast<int>(2 * Utils::getNextRandom() + 1);
    for (int b = 0; b < barriers; ++b) {
        // The gap is int(70 + draw x 60): 70 for a draw of 0 and 129 for a draw of 0.999.
        level.addBarrier(static_cast<int>(70 + Utils::getNextRandom() * 60));
    }
    // There is one zone more than there are barriers, numbered 0 to barriers inclusive.
    for (int zone = 0; zone <= barriers; ++zone) {
        const std::string color = Utils::getRandomColor();
        level.addZoneColor(color);
        // 1 to 5 balls per zone; each ball's top speed is its low speed plus a draw of up to 3.
        const int balls = static_cast<int>(1 + Utils::getNextRandom() * 5);
        for (int i = 0; i < balls; ++i) {
            const double low = 1 + Utils::getNextRandom() * 3;
            const double high = low + Utils::getNextRandom() * 3;
            level.addBall(color, low, high, zone);
        }
    }
    level.ensureZonesDiffer();
    return level;
}

}  // namespace

class UtilsLevelTest : public GameRuntimeTest {};

TEST_F(UtilsLevelTest, HandSeedingFromTheClockReproducesTheLevel) {
    const FixedClock clock(1700000000);
    const auto generated = Utils::generateRandomLevel();
    // 1700000000000 ms: its low 32 bits, read signed.
    Level byHand = levelDrawnByHand(-807049216);
    expectSameLevel(*generated, byHand);
}

TEST_F(UtilsLevelTest, SameClockSecondGivesTheSameLevel) {
    const FixedClock clock(1712345678);
    const auto first = Utils::generateRandomLevel();
    // Both calls reseed from the same clock value, so the draws the first call used do not shift
    // the second.
    const auto second = Utils::generateRandomLevel();
    expectSameLevel(*first, *second);
}

TEST_F(UtilsLevelTest, GeneratedLevelsStayInTheirRanges) {
    std::set<int> barrierCounts;
    // 300 seconds in a row give 300 different seeds; the final check needs both barrier counts to
    // occur among them.
    for (int64_t second = 1700000000; second < 1700000300; ++second) {
        const FixedClock clock(second);
        const auto level = Utils::generateRandomLevel();
        const int barriers = level->getNumBarriers();
        barrierCounts.insert(barriers);
        EXPECT_EQ(level->getName(), "Random");
        EXPECT_EQ(level->getTimeLimit(), 100);
        EXPECT_EQ(level->getPerfectScore(), 8000);
        EXPECT_GE(level->getSeed(), 0);
        EXPECT_LE(level->getSeed(), 999);
        ASSERT_GE(barriers, 1);
        ASSERT_LE(barriers, 2);
        const auto& zones = level->getZoneColors();
        ASSERT_EQ(zones.size(), static_cast<size_t>(barriers + 1));
        // The zones must hold at least two distinct colour names.
        EXPECT_TRUE(std::set<std::string>(zones.begin(), zones.end()).size() > 1) << "second " << second;
        for (const auto& barrier : level->getBarriers()) {
            EXPECT_GE(barrier.gapSize, 70);
            EXPECT_LE(barrier.gapSize, 129);
        }
        std::vector<int> perZone(zones.size());
        for (const auto& ball : level->getBalls()) {
            ASSERT_GE(ball.targetZoneCol, 0);
            ASSERT_LE(ball.targetZoneCol, barriers);
            ++perZone[static_cast<size_t>(ball.targetZoneCol)];
            EXPECT_GE(ball.minSpeed, 1.0);
            EXPECT_LE(ball.minSpeed, 4.0);
            EXPECT_GE(ball.maxSpeed, ball.minSpeed);
            EXPECT_LE(ball.maxSpeed, ball.minSpeed + 3.0);
        }
        for (int count : perZone) {
            EXPECT_GE(count, 1);
            EXPECT_LE(count, 5);
        }
    }
    EXPECT_EQ(barrierCounts, (std::set<int>{1, 2}));
}

TEST_F(UtilsLevelTest, LogsEachGapBeforeItsBarrier) {
    const FixedClock clock(1700000000);
    LogCapture log;
    const auto level = Utils::generateRandomLevel();
    std::vector<std::string> gapLines;
    for (const std::string& line : log.lines) {
        if (line.rfind("Utils:", 0) == 0) {
            // Keeps the text after the first ': ', which is expected to be the gap followed by
            // three spaces and 'l'.
            gapLines.push_back(line.substr(line.find(": ") + 2));
        }
    }
    ASSERT_EQ(gapLines.size(), level->getBarriers().size());
    for (size_t i = 0; i < gapLines.size(); ++i) {
        EXPECT_EQ(gapLines[i], std::to_string(static_cast<int>(level->getBarriers()[i].gapSize)) + "   l");
    }
}

TEST_F(UtilsLevelTest, ClockWithZeroLow32BitsStillEnds) {
    const FixedClock clock(536870912);  // x 1000 = 125 x 2^32: the generator is seeded with 0
    const auto level = Utils::generateRandomLevel();
    // With every draw 0 the level gets seed 0, one barrier, the smallest gap of 70 and one ball in
    // each of its two zones.
    EXPECT_EQ(level->getSeed(), 0);
    ASSERT_EQ(level->getNumBarriers(), 1);
    EXPECT_EQ(level->getBarriers()[0].gapSize, 70);
    EXPECT_EQ(level->getZoneColors(), (std::vector<std::string>{"darkblue", "darkgreen"}));
    ASSERT_EQ(level->getNumBalls(), 2);
    EXPECT_EQ(level->getBalls()[0].color, "darkgreen");
    EXPECT_EQ(level->getBalls()[1].color, "darkblue");
}
