#pragma once
// The drawing of the software canvas: one recorded command onto the pixels of a rectangle.
// Nothing here writes anywhere but the pixels it is given, so separate rectangles can be
// drawn at the same time.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/soft/SoftCanvas.h"

namespace fw::soft {

inline PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    int r = std::min(a.x + a.w, b.x + b.w), btm = std::min(a.y + a.h, b.y + b.h);
    if (r <= l || btm <= t) return {};
    return {l, t, r - l, btm - t};
}

inline PixelRect unite(const PixelRect& a, const PixelRect& b) {
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
    return {l, t, r - l, btm - t};
}

inline long area(const PixelRect& r) { return r.empty() ? 0 : static_cast<long>(r.w) * r.h; }

// What the canvas learns about a picture once: whether any pixel lets the background
// through, and the span of each row that holds any ink at all (big frames and overlays
// are mostly clear).
struct PictureInfo {
    uint64_t generation = 0;
    bool opaque = true;
    bool empty = true;
    PixelRect ink;                    // bounding box of the inked pixels
    std::vector<int> inkFrom, inkTo;  // per row; inkFrom == inkTo: nothing
};

// The picture's info, learnt on its first use and kept in the picture's cache slot.
// Writes that slot: never call it while another thread draws.
const PictureInfo& infoFor(const Image& image);

// One drawing call of a frame, with everything that decides its pixels.
struct Command {
    enum class Kind : uint8_t { Clear, Fill, Picture };
    Kind kind = Kind::Clear;
    uint8_t alpha = 255;
    bool upright = true;
    uint32_t rgb = 0;
    uint64_t generation = 0;
    const Image* image = nullptr;       // valid only while its own frame is drawn
    const PictureInfo* info = nullptr;  // its picture's, learnt once where the command is recorded
    Point c[4];
    PixelRect clip;
    PixelRect bounds;  // the pixels it may change: within the clip and the canvas

    bool sameAs(const Command& o) const {
        if (kind != o.kind || alpha != o.alpha || rgb != o.rgb || generation != o.generation || !(clip == o.clip))
            return false;
        for (int i = 0; i < 4; ++i)
            if (c[i].x != o.c[i].x || c[i].y != o.c[i].y) return false;
        return true;
    }
};

void fillRect(uint32_t* pixels, int stride, const PixelRect& r, uint32_t rgb, unsigned a);
void copyRows(uint32_t* to, const uint32_t* from, int stride, const PixelRect& r);
// The command within r (inside its bounds); a picture's `info` must be current.
void drawCommand(uint32_t* pixels, int stride, const PixelRect& r, const Command& cmd);

}  // namespace fw::soft
