#pragma once

namespace game {

// One barrier of a level, left to right.
struct LevelBarrierEntry {
    double gapSize = 0;  // pixels
};

}  // namespace game
