#pragma once
#include <algorithm>
#include <cmath>

#include "platform/geom/Point.h"

namespace fw {

// Where the fixed-size stage sits inside a window of any size: scaled to fit with its
// shape kept, centred, with bars on the two sides that are left over. Window positions
// map back to stage pixels through the same numbers, so a press lands on what is drawn
// under it.
struct Letterbox {
    double scale = 1;
    int x = 0;  // the stage picture's place and size in window pixels
    int y = 0;
    int width = 0;
    int height = 0;

    static Letterbox fit(int windowWidth, int windowHeight, int stageWidth, int stageHeight) {
        Letterbox box;
        if (windowWidth <= 0 || windowHeight <= 0 || stageWidth <= 0 || stageHeight <= 0) {
            box.width = std::max(0, stageWidth);
            box.height = std::max(0, stageHeight);
            return box;
        }
        box.scale = std::min(static_cast<double>(windowWidth) / stageWidth,
                             static_cast<double>(windowHeight) / stageHeight);
        box.width = std::min(windowWidth, static_cast<int>(std::lround(stageWidth * box.scale)));
        box.height = std::min(windowHeight, static_cast<int>(std::lround(stageHeight * box.scale)));
        box.x = (windowWidth - box.width) / 2;
        box.y = (windowHeight - box.height) / 2;
        return box;
    }

    // True when the stage is shown pixel for pixel at the window's top-left.
    bool identity() const { return scale == 1 && x == 0 && y == 0; }

    // A window position in stage pixels (outside the stage when it lies on a bar).
    Point toStage(double windowX, double windowY) const {
        return {(windowX - x) / scale, (windowY - y) / scale};
    }
};

}  // namespace fw
