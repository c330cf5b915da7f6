#pragma once
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace fw {

// Shows bitmap data at its natural size with its top-left corner at the origin. A bitmap
// is not interactive: a press on it targets its parent.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr) : bitmapData(std::move(data)) {}

    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing = false;

    bool contentBounds(Rectangle& out) const override;
    void drawContent(Canvas& canvas, const Matrix& m, double alpha) const override;
};

}  // namespace fw
