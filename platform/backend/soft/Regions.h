#pragma once
#include <vector>

#include "platform/backend/soft/SoftCanvas.h"

namespace fw::soft {

// Gathers damaged rectangles (within a width x height canvas) into fewer regions, each
// drawn on its own: neighbours whose common box wastes little become one, and past a few
// dozen they are gathered on a grid of tiles.
void mergeRegions(std::vector<PixelRect>& rects, int width, int height);

}  // namespace fw::soft
