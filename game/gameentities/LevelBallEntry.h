#pragma once
#include <string>

namespace game {

// One ball a level spawns; speeds are in level-file units (x 0.1 = pixels per ms).
struct LevelBallEntry {
    std::string color;
    double minSpeed = 0;
    double maxSpeed = 0;
    int targetZoneCol = 0;
};

}  // namespace game
