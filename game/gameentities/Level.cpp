/*
 * Holds one level's description: name, music file, time limit, seed, perfect score, the zone
 * colours in order and the ball and barrier entries. The add and set calls build it, and the
 * getters read it. ensureZonesDiffer() works on whatever zones and balls have been added, so it is
 * called after them. It breaks up a level whose zones all share one colour, drawing the new colour
 * from Utils' shared generator.
 */
#include "game/gameentities/Level.h"

#include <algorithm>

#include "game/extras/Utils.h"

namespace game {

Level::Level(std::string name, std::string musicFile, int timeLimit)
    : name(std::move(name)), musicFile(std::move(musicFile)), timeLimit(timeLimit) {}

void Level::setPerfectScore(int value) { perfectScore = value; }

void Level::setSeed(int value) { seed = value; }

void Level::addZoneColor(const std::string& color) { zoneArray.push_back(color); }

// The list getters return references, so callers can change the level's lists in place.
std::vector<std::string>& Level::getZoneColors() { return zoneArray; }

void Level::addBall(const std::string& color, double minSpeed, double maxSpeed, int targetZoneCol) {
    balls.push_back(LevelBallEntry{color, minSpeed, maxSpeed, targetZoneCol});
}

void Level::addBarrier(double gapSize) { barriers.push_back(LevelBarrierEntry{gapSize}); }

int Level::getSeed() { return seed; }

int Level::getPerfectScore() { return perfectScore; }

std::vector<LevelBallEntry>& Level::getBalls() { return balls; }

int Level::getNumBalls() { return static_cast<int>(balls.size()); }

std::vector<LevelBarrierEntry>& Level::getBarriers() { return barriers; }

int Level::getNumBarriers() { return static_cast<int>(barriers.size()); }

int Level::getTimeLimit() { return timeLimit; }

std::string Level::getMusicFile() { return musicFile; }

std::string Level::getName() { return name; }

// This returns at the first zone whose colour differs from the one before it. Only when every zone
// shares one colour, or there is at most one zone, does it go on to recolour.
void Level::ensureZonesDiffer() {
    std::string last;
    for (const std::string& zone : zoneArray) {
        if (zone != last && !last.empty()) {
            return;
        }
        last = zone;
    }

    const std::string drawn = drawColorOtherThan(last);
    // With no zones nothing is replaced, and last stays empty.
    if (!zoneArray.empty()) {
        zoneArray.back() = drawn;
    }

    const auto sameColor = [&last](const LevelBallEntry& ball) { return ball.color == last; };
    // Half the balls of the old colour, rounded down, follow the new one in list order. Zones
    // red,red,red with five red balls become red,red,X, and the first two red balls turn X; their
    // target zones stay as they were.
    auto toChange = std::count_if(balls.begin(), balls.end(), sameColor) / 2;
    for (LevelBallEntry& ball : balls) {
        if (toChange == 0) {
            break;
        }
        if (sameColor(ball)) {
            ball.color = drawn;
            --toChange;
        }
    }
}

// A generator stuck at state 0 yields "darkblue" for ever; after a bounded number of
// draws take the colour that follows `color` in the colour list instead of hanging.
std::string Level::drawColorOtherThan(const std::string& color) {
    for (int draws = 0; draws < kMaxColorDraws; ++draws) {
        std::string drawn = Utils::getRandomColor();
        if (drawn != color) {
            return drawn;
        }
    }
    const std::vector<std::string>& names = Utils::randomColorNames();
    const auto at = std::find(names.begin(), names.end(), color);
    // A colour not in the list falls back to the first name, and the modulo wraps past the last:
    // red gives turquoise, yellow gives darkblue.
    const size_t next = at == names.end() ? 0 : static_cast<size_t>(at - names.begin()) + 1;
    return names[next % names.size()];
}

}  // namespace game
