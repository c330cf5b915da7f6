/*
 * Tests how a Level is built, its list getters, and ensureZonesDiffer. When all zone colours are
 * equal, ensureZonesDiffer replaces the last zone colour with a random draw that differs from the
 * old one, and it recolours half of the balls that had the old colour, rounding down. The helpers
 * build levels whose ball targets go round the zones in turn, collect the ball colours in order,
 * and count the "Random:" log lines a call writes, which the tests treat as the number of draws.
 * Each test that draws reseeds Utils first, so the draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "unit/game/extras/LogCapture.h"
#include "unit/game/extras/SeedFor.h"
#include "game/extras/Utils.h"
#include "game/gameentities/Level.h"
#include "support/RuntimeFixture.h"

using game::Level;
using game::Utils;

namespace {

// Ball i targets zone i mod the zone count, so 4 balls over 3 zones target 0, 1, 2, 0. std::max
// holds the divisor at 1 when zones is empty, so every ball then targets zone 0.
Level levelWith(const std::vector<std::string>& zones, const std::string& ballColor, int balls) {
    Level level("Random", "n_a", 100);
    for (const std::string& zone : zones) {
        level.addZoneColor(zone);
    }
    for (int i = 0; i < balls; ++i) {
        level.addBall(ballColor, 1.0, 2.0, i % std::max<int>(1, static_cast<int>(zones.size())));
    }
    return level;
}

// Gives the ball colours in ball order, so a whole level can be checked against one vector.
std::vector<std::string> ballColors(Level& level) {
    std::vector<std::string> colors;
    for (const auto& ball : level.getBalls()) {
        colors.push_back(ball.color);
    }
    return colors;
}

// rfind with start position 0 matches only lines that begin with "Random:". Only lines logged
// while action runs are captured.
size_t drawsDuring(const std::function<void()>& action) {
    LogCapture log;
    action();
    return static_cast<size_t>(std::count_if(log.lines.begin(), log.lines.end(),
                                             [](const std::string& l) { return l.rfind("Random:", 0) == 0; }));
}

}  // namespace

class LevelTest : public GameRuntimeTest {};

TEST_F(LevelTest, NewLevelHasDefaults) {
    Level level("7", "intro.mp3", 60);
    EXPECT_EQ(level.getName(), "7");
    EXPECT_EQ(level.getMusicFile(), "intro.mp3");
    EXPECT_EQ(level.getTimeLimit(), 60);
    // Seed 123 and perfect score 10000 are defaults that the constructor arguments do not set.
    EXPECT_EQ(level.getSeed(), 123);
    EXPECT_EQ(level.getPerfectScore(), 10000);
    EXPECT_EQ(level.getNumBalls(), 0);
    EXPECT_EQ(level.getNumBarriers(), 0);
    EXPECT_TRUE(level.getZoneColors().empty());
}

TEST_F(LevelTest, EntriesKeepTheirOwnValuesAndListsAreShared) {
    Level level("1", "m", 0);
    level.addBall("red", 1.0, 3.0, 2);
    level.addBall("red", 1.0, 3.0, 2);
    level.addBarrier(90.5);
    level.addZoneColor("pink");
    ASSERT_EQ(level.getNumBalls(), 2);
    level.getBalls()[0].color = "pink";  // getters hand out the lists themselves
    EXPECT_EQ(level.getBalls()[0].color, "pink");
    // The second ball was added with the same arguments as the first but kept "red". The two
    // entries are separate objects, though the list itself is handed out by reference.
    EXPECT_EQ(level.getBalls()[1].color, "red");
    EXPECT_EQ(level.getBalls()[1].maxSpeed, 3.0);
    EXPECT_EQ(level.getBalls()[1].targetZoneCol, 2);
    EXPECT_EQ(level.getBarriers()[0].gapSize, 90.5);
    level.getZoneColors().push_back("red");
    EXPECT_EQ(level.getZoneColors().size(), 2u);
}

TEST_F(LevelTest, DifferingZonesAreLeftAloneWithoutDrawing) {
    Level level = levelWith({"red", "red", "pink"}, "red", 4);
    Utils::setRandomSeed(123);
    // The zones already differ, so the call returns before any draw: zero "Random:" lines, and
    // nothing changes.
    EXPECT_EQ(drawsDuring([&] { level.ensureZonesDiffer(); }), 0u);
    EXPECT_EQ(level.getZoneColors(), (std::vector<std::string>{"red", "red", "pink"}));
    EXPECT_EQ(ballColors(level), std::vector<std::string>(4, "red"));
}

TEST_F(LevelTest, EqualZonesGetANewLastColourAndHalfTheBallsFollow) {
    const struct {
        std::vector<std::string> zones;
        int balls;
        int changed;
    } cases[] = {
        {{"red", "red"}, 5, 2},  // 5 x 0.5 truncates to 2
        {{"red", "red"}, 1, 0},
        {{"red"}, 3, 1},
        {{"red", "red", "red"}, 4, 2},
    };
    for (const auto& c : cases) {
        Level level = levelWith(c.zones, "red", c.balls);
        // The first draw gives "red" again, so the redraw is exercised too.
        Utils::setRandomSeed(seedGivingDraw(0.9));
        // The seed makes the first draw repeat "red", so at least a second draw is needed.
        EXPECT_GE(drawsDuring([&] { level.ensureZonesDiffer(); }), 2u);
        const std::string drawn = level.getZoneColors().back();
        EXPECT_NE(drawn, "red");
        std::vector<std::string> expected(c.zones.size(), "red");
        expected.back() = drawn;
        EXPECT_EQ(level.getZoneColors(), expected);
        std::vector<std::string> expectedBalls(static_cast<size_t>(c.balls), "red");
        // The recoloured balls are the first c.changed balls in list order. For example, with 1
        // ball, 1 x 0.5 truncates to 0, so no ball changes.
        std::fill_n(expectedBalls.begin(), c.changed, drawn);
        EXPECT_EQ(ballColors(level), expectedBalls) << c.balls << " balls";
        for (int i = 0; i < c.balls; ++i) {  // zones of balls never move
            EXPECT_EQ(level.getBalls()[static_cast<size_t>(i)].targetZoneCol,
                      i % static_cast<int>(c.zones.size()));
        }
    }
}

TEST_F(LevelTest, OnlyBallsOfTheOldColourChange) {
    Level level("Random", "n_a", 100);
    level.addZoneColor("red");
    level.addZoneColor("red");
    level.addBall("pink", 1, 2, 0);
    level.addBall("red", 1, 2, 0);
    level.addBall("pink", 1, 2, 1);
    level.addBall("red", 1, 2, 1);
    Utils::setRandomSeed(123);
    level.ensureZonesDiffer();
    const std::string drawn = level.getZoneColors().back();
    // There are two red balls, and 2 x 0.5 = 1, so only the first red ball takes the drawn colour.
    // The pink balls stay pink even though they target the same zones.
    EXPECT_EQ(ballColors(level), (std::vector<std::string>{"pink", drawn, "pink", "red"}));
}

TEST_F(LevelTest, NoZonesDrawsOneColourAndChangesNothing) {
    Level level("x", "m", 0);
    level.addBall("red", 1, 2, 0);
    Utils::setRandomSeed(123);
    // Without zones, one colour is still drawn, but there is no zone to change and no ball is
    // touched.
    EXPECT_EQ(drawsDuring([&] { level.ensureZonesDiffer(); }), 1u);
    EXPECT_TRUE(level.getZoneColors().empty());
    EXPECT_EQ(ballColors(level), std::vector<std::string>{"red"});
}

TEST_F(LevelTest, StuckGeneratorGivesUpAndTakesTheNextColour) {
    Level level = levelWith({"darkblue", "darkblue"}, "darkblue", 2);
    Utils::setRandomSeed(0);  // every draw is 0: "darkblue" for ever
    // Drawing stops after kMaxColorDraws tries. The colour that follows the stuck one is then
    // taken: "darkgreen" after "darkblue".
    EXPECT_EQ(drawsDuring([&] { level.ensureZonesDiffer(); }), static_cast<size_t>(Level::kMaxColorDraws));
    EXPECT_EQ(level.getZoneColors(), (std::vector<std::string>{"darkblue", "darkgreen"}));
    // Two darkblue balls x 0.5 gives 1, so only the first ball is recoloured.
    EXPECT_EQ(ballColors(level), (std::vector<std::string>{"darkgreen", "darkblue"}));
}
