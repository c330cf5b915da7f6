/*
 * A container whose own content is its Graphics fills: both its bounds and its drawing come from
 * them, with children drawn over.
 */
#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace fw {

class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics;

    bool contentBounds(Rectangle& out) const override { return graphics.bounds(out); }
    void drawContent(Canvas& canvas, const Matrix& m, double alpha) const override;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace fw
