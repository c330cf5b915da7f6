/*
 * Root of the display tree holding the window settings: Lib::create sets size, frame rate and
 * color, render clears the canvas with color, poll paces frames by frameRate.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace fw {

struct StageAlign {
    static constexpr const char* TOP_LEFT = "TL";
};
struct StageScaleMode {
    static constexpr const char* NO_SCALE = "noScale";
};

class Stage : public DisplayObjectContainer {
public:
    int stageWidth = 0;
    int stageHeight = 0;
    double frameRate = 60;
    uint32_t color = 0xFFFFFF;
    std::string align;
    std::string scaleMode;
};

}  // namespace fw
