#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/extras/Utils.h"
#include "unit/game/PlayFixture.h"

namespace {

// The first draws of the shared generator after seeding it with 123, worked out by hand.
constexpr double r[] = {0.0019252868387152318, 0.3582958684845789, 0.8786560128244162, 0.5715937871221395,
                        0.7767712155140668,    0.19380698650498593, 0.31401915598103697, 0.7199496586992867};

struct Spawn {
    double x, y, speed, vx, vy;
    bool operator==(const Spawn&) const = default;
};

class GameSpawnTest : public PlayFixture {
protected:
    std::vector<Spawn> spawns() const {
        std::vector<Spawn> out;
        for (const auto& b : game->balls) out.push_back({b->x, b->y, b->movementSpeed, b->velocityX, b->velocityY});
        return out;
    }
};

// startGame draws x then y for every entry; each spawn then draws its speed and direction.
TEST_F(GameSpawnTest, Seed123PlacesSpeedsAndDirectionsInDrawOrder) {
    auto level = makeLevel(0, {"red", "pink"}, {{"red", 1.0, 2.0}, {"pink", 0.5, 0.5}}, {100});
    const std::vector<Spawn> expected = {
        {2, 186, 0.1 + r[4] * (0.2 - 0.1), 1, -1},  // x round(1.61), y round(186.31), direction round(0.58) = 1
        {735, 297, 0.1, 1, 1},                      // speed 0.05 raised to 0.1; direction round(2.16) = 2
    };
    EXPECT_EQ(std::lround(r[0] * 836), 2);
    EXPECT_EQ(std::lround(r[2] * 836), 735);
    show(level);
    // Twice over: the same seed gives the same level every time.
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            game = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
            game->initializeGame(level);
            fw::Lib::current()->addChild(game);
        }
        game->startGame();
        frame(60);
        EXPECT_EQ(game->balls.size(), 0u) << "the first ball comes 0.1 s after the start";
        frame(50);
        EXPECT_EQ(game->balls.size(), 1u);
        EXPECT_FALSE(game->gameStarted);
        frame(100);
        ASSERT_EQ(game->balls.size(), 2u);
        EXPECT_TRUE(game->gameStarted) << "the level starts with the last spawn";
        EXPECT_EQ(spawns(), expected) << "run " << run;
        EXPECT_EQ(game->children().back(), game->balls[1]);
        EXPECT_EQ(game->balls[0]->getTargetZones(), std::vector<int>{0});
    }
    auto lines = messagesFrom("Game");
    std::vector<std::string> speeds;
    for (const auto& l : lines)
        if (l.rfind("min ", 0) == 0 || l.rfind("max ", 0) == 0 || l.rfind("spd ", 0) == 0) speeds.push_back(l);
    ASSERT_EQ(speeds.size(), 12u);
    EXPECT_EQ(speeds[0], "min 0.1");
    EXPECT_EQ(speeds[1], "max 0.2");
    EXPECT_EQ(speeds[3], "min 0.05");
    EXPECT_EQ(speeds[5], "spd 0.05") << "the drawn speed is logged before it is raised";
}

// On a timed level a ball drawn wholly inside its own zone is drawn again.
TEST_F(GameSpawnTest, TimedLevelRedrawsABallThatStartsAtHome) {
    show(makeLevel(60, {"red", "pink"}, {{"red", 1.0, 1.0}}, {100}));
    startAndRun();
    ASSERT_EQ(game->balls.size(), 1u);
    const auto& ball = game->balls[0];
    // (2, 186) lies in the red zone; the draws after speed and direction give (649, 101).
    EXPECT_EQ(ball->x, std::lround(r[4] * 836));
    EXPECT_EQ(ball->y, std::lround(r[5] * 520));
    EXPECT_EQ(ball->currentZone, 1);
    EXPECT_EQ(messagesFrom("Random").size(), 6u);
}

// A level where every place is home would redraw for ever; the redraws stop at 1,000.
TEST_F(GameSpawnTest, PlacementGivesUpAfterAThousandRedraws) {
    struct Case {
        std::vector<std::string> zones;
        std::vector<double> gaps;
        int seed;
    };
    const Case cases[] = {
        {{"red"}, {}, 123},                // one zone, the ball's own
        {{"red", "pink"}, {100}, 0},       // a generator that yields only 0 keeps the ball at (0, 0)
    };
    bootWith([] {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        auto level = makeLevel(60, c.zones, {{"red", 1.0, 1.0}}, c.gaps, c.seed);
        game = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
        game->initializeGame(level);
        fw::Lib::current()->addChild(game);
        const size_t drawsBefore = messagesFrom("Random").size();
        game->startGame();
        advance(150);
        ASSERT_EQ(game->balls.size(), 1u);
        EXPECT_EQ(messagesFrom("Random").size() - drawsBefore, 2u + 2u + 2u * game::Game::kMaxPlacementDraws);
        EXPECT_TRUE(logged("no place outside the red zone after 1000 draws"));
        EXPECT_TRUE(game->gameStarted);
        game->dispose();
        fw::Lib::current()->removeChild(game);
    }
}

}  // namespace
