#pragma once
#include <string>
#include <vector>

#include "game/gameentities/LevelBallEntry.h"
#include "game/gameentities/LevelBarrierEntry.h"

namespace game {

// What one level is made of. Loaded from the level file, generated at random, or built
// in code for the title screen's demo; the play scene only reads it.
class Level {
public:
    Level(std::string name, std::string musicFile, int timeLimit);
    virtual ~Level() = default;

    virtual void setPerfectScore(int value);
    virtual void setSeed(int value);
    virtual void addZoneColor(const std::string& color);
    virtual std::vector<std::string>& getZoneColors();
    virtual void addBall(const std::string& color, double minSpeed, double maxSpeed, int targetZoneCol);
    virtual void addBarrier(double gapSize);
    virtual int getSeed();
    virtual int getPerfectScore();
    virtual std::vector<LevelBallEntry>& getBalls();
    virtual int getNumBalls();
    virtual std::vector<LevelBarrierEntry>& getBarriers();
    virtual int getNumBarriers();
    virtual int getTimeLimit();
    virtual std::string getMusicFile();
    virtual std::string getName();
    // A level showing one colour in every zone would be won before it starts: recolour
    // the last zone and half of the balls of the old colour.
    virtual void ensureZonesDiffer();

    // ensureZonesDiffer gives up redrawing after this many draws (see drawColorOtherThan).
    static constexpr int kMaxColorDraws = 1000;

    std::string name;
    int seed = 123;
    std::string musicFile;
    int timeLimit;  // seconds; 0 or less means untimed
    std::vector<LevelBallEntry> balls;
    std::vector<LevelBarrierEntry> barriers;
    std::vector<std::string> zoneArray;
    int perfectScore = 10000;

private:
    static std::string drawColorOtherThan(const std::string& color);
};

}  // namespace game
