#include "platform/display/Bitmap.h"

#include <cmath>

#include "platform/backend/Backend.h"

namespace fw {

bool Bitmap::contentBounds(Rectangle& out) const {
    if (!bitmapData || !bitmapData->image()) return false;
    out = {0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())};
    return true;
}

void Bitmap::drawContent(Canvas& canvas, const Matrix& m, double alpha) const {
    if (!bitmapData || !bitmapData->image()) return;
    double w = bitmapData->width(), h = bitmapData->height();
    Matrix mm = m;
    // A picture at rest (no rotation or scale) is drawn at whole pixels so it stays sharp.
    if (mm.a == 1 && mm.d == 1 && mm.b == 0 && mm.c == 0) {
        mm.tx = std::round(mm.tx);
        mm.ty = std::round(mm.ty);
    }
    Point q[4] = {mm.apply({0, 0}), mm.apply({w, 0}), mm.apply({w, h}), mm.apply({0, h})};
    canvas.drawImage(*bitmapData->image(), q, alpha);
}

}  // namespace fw
