#pragma once
// Pictures and drawing calls for the software canvas's tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/backend/Backend.h"

namespace canvas_drawing {

// A disc of one colour with a soft edge: see-through corners, a half-transparent rim.
inline fw::Image disc(int size, uint32_t rgb) {
    fw::Image img;
    img.width = img.height = size;
    img.argb.resize(static_cast<size_t>(size * size));
    double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
            double a = std::clamp(r - d, 0.0, 1.0);
            img.argb[static_cast<size_t>(y * size + x)] = (static_cast<uint32_t>(a * 255) << 24) | rgb;
        }
    return img;
}

// An opaque picture whose every pixel differs from its neighbours, so a shift shows.
inline fw::Image pattern(int w, int h, uint32_t seed) {
    fw::Image img;
    img.width = w;
    img.height = h;
    img.argb.resize(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.argb[static_cast<size_t>(y * w + x)] =
                0xFF000000 | ((static_cast<uint32_t>(x * 7 + y * 3) * seed) & 0xFFFFFF);
    return img;
}

inline void rect(fw::Point c[4], double x, double y, double w, double h, double degrees = 0) {
    double a = degrees * std::numbers::pi / 180, cs = std::cos(a), sn = std::sin(a);
    const double px[4] = {0, w, w, 0}, py[4] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i) c[i] = {x + px[i] * cs - py[i] * sn, y + px[i] * sn + py[i] * cs};
}

inline void picture(fw::Canvas& k, const fw::Image& img, double x, double y, double scale = 1, double alpha = 1,
                    double degrees = 0) {
    fw::Point c[4];
    rect(c, x, y, img.width * scale, img.height * scale, degrees);
    k.drawImage(img, c, alpha);
}

inline void fill(fw::Canvas& k, double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    fw::Point c[4];
    rect(c, x, y, w, h);
    k.fillQuad(c, rgb, alpha);
}

}  // namespace canvas_drawing
