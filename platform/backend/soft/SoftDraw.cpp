#include "platform/backend/soft/SoftDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/backend/soft/PixelMath.h"

namespace fw::soft {
namespace {

using pixel::blend;
using pixel::blendShifted;
using pixel::kBlack;
using pixel::mix;

const char kInfoTag = 0;  // marks an Image's cache slot as holding a PictureInfo

// A picture's pixel drawn at `modulate` opacity.
template <bool kUpright>
inline void put(uint32_t& dst, uint32_t src, unsigned modulate) {
    unsigned a = src >> 24;
    if (modulate != 255) {
        a = a * modulate / 255;
        if (a) dst = blend(dst, src, a);
        return;
    }
    if (a == 255)
        dst = src;
    else if (a)
        dst = kUpright ? blendShifted(dst, src, a) : blend(dst, src, a);
}

// Where a pixel of a stretched picture samples it, as SDL's smooth stretch does: 16.16
// texels, the first pixel's centre half a step in, each next one a whole step on.
struct Stretch {
    long long start, step;
    int size;
    Stretch(int texels, int pixels)
        : start(32768LL * texels / pixels - 32768),
          step((static_cast<long long>(texels) << 16) / pixels),
          size(texels) {}
    // The first of the two texels to mix and the weight (of 128) of the second.
    void at(int i, int& index, unsigned& frac) const {
        long long pos = start + i * step;
        if (pos < 0 || size < 2) {
            index = 0;
            frac = 0;
        } else if ((pos >> 16) > size - 2) {
            index = size - 2;
            frac = 128;
        } else {
            index = static_cast<int>(pos >> 16);
            frac = static_cast<unsigned>((pos >> 9) & 127);
        }
    }
};

// An upright picture at its own size: each pixel is the picture's own.
void copyPicture(uint32_t* pixels, int stride, const PixelRect& r, const Command& cmd, const PictureInfo& info) {
    const Image& img = *cmd.image;
    int left = static_cast<int>(cmd.c[0].x), top = static_cast<int>(cmd.c[0].y);
    for (int y = r.y; y < r.y + r.h; ++y) {
        int sy = y - top;
        int from = std::max(r.x, left + info.inkFrom[static_cast<size_t>(sy)]);
        int to = std::min(r.x + r.w, left + info.inkTo[static_cast<size_t>(sy)]);
        if (from >= to) continue;
        uint32_t* dst = pixels + static_cast<ptrdiff_t>(y) * stride;
        const uint32_t* src = img.argb.data() + static_cast<size_t>(sy) * static_cast<size_t>(img.width) - left;
        if (info.opaque && cmd.alpha == 255) {
            std::memcpy(dst + from, src + from, static_cast<size_t>(to - from) * 4);
        } else {
            for (int x = from; x < to; ++x) put<true>(dst[x], src[x], cmd.alpha);
        }
    }
}

// An upright picture at another size (or mirrored): smooth sampling, as the window did,
// each pixel from its own place so any region gives the same result.
void scalePicture(uint32_t* pixels, int stride, const PixelRect& r, const Command& cmd) {
    const Image& img = *cmd.image;
    int x0 = static_cast<int>(std::min(cmd.c[0].x, cmd.c[1].x));
    int x1 = static_cast<int>(std::max(cmd.c[0].x, cmd.c[1].x));
    int y0 = static_cast<int>(std::min(cmd.c[0].y, cmd.c[3].y));
    int y1 = static_cast<int>(std::max(cmd.c[0].y, cmd.c[3].y));
    bool flipX = cmd.c[1].x < cmd.c[0].x, flipY = cmd.c[3].y < cmd.c[0].y;
    Stretch across(img.width, x1 - x0), down(img.height, y1 - y0);
    struct Column {
        int index;
        unsigned frac;
    };
    std::vector<Column> columns(static_cast<size_t>(r.w));
    for (int x = r.x; x < r.x + r.w; ++x) {
        Column& c = columns[static_cast<size_t>(x - r.x)];
        across.at(flipX ? x1 - 1 - x : x - x0, c.index, c.frac);
    }
    size_t w = static_cast<size_t>(img.width);
    bool narrow = img.width < 2, flat = img.height < 2;
    for (int y = r.y; y < r.y + r.h; ++y) {
        int row;
        unsigned fy;
        down.at(flipY ? y1 - 1 - y : y - y0, row, fy);
        const uint32_t* top = img.argb.data() + static_cast<size_t>(row) * w;
        const uint32_t* bottom = flat ? top : top + w;
        uint32_t* dst = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = r.x; x < r.x + r.w; ++x) {
            const Column& c = columns[static_cast<size_t>(x - r.x)];
            size_t i = static_cast<size_t>(c.index);
            uint32_t left = mix(top[i], bottom[i], fy);
            uint32_t src = narrow ? left : mix(left, mix(top[i + 1], bottom[i + 1], fy), c.frac);
            put<true>(dst[x], src, cmd.alpha);
        }
    }
}

// A turned or skewed quad, as the two triangles (c0 c1 c2) and (c0 c2 c3) either side of
// the diagonal c0-c2. Each pixel is decided from its own centre, never from a running sum,
// so a region drawn alone matches the same pixels drawn in a whole frame.
void rasterQuad(uint32_t* pixels, int stride, const PixelRect& r, const Command& cmd) {
    const Point* c = cmd.c;
    auto cross = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
    double orient = cross(c[1].x - c[0].x, c[1].y - c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    if (orient == 0) orient = cross(c[2].x - c[0].x, c[2].y - c[0].y, c[3].x - c[0].x, c[3].y - c[0].y);
    if (orient == 0) return;
    double s = orient > 0 ? 1 : -1;
    // Which side of edge a->b a point lies on, positive inside.
    auto edge = [&](const Point& a, const Point& b, double px, double py) {
        return s * cross(b.x - a.x, b.y - a.y, px - a.x, py - a.y);
    };
    // Texture coordinates: triangle 1 maps p = c0 + u (c1 - c0) + v (c2 - c1),
    // triangle 2 maps p = c0 + u (c2 - c3) + v (c3 - c0).
    struct Inverse {
        double a, b, cc, d;
        bool ok;
    };
    auto invert = [](double ux, double uy, double vx, double vy) {
        double det = ux * vy - vx * uy;
        if (det == 0) return Inverse{0, 0, 0, 0, false};
        return Inverse{vy / det, -vx / det, -uy / det, ux / det, true};
    };
    Inverse t1 = invert(c[1].x - c[0].x, c[1].y - c[0].y, c[2].x - c[1].x, c[2].y - c[1].y);
    Inverse t2 = invert(c[2].x - c[3].x, c[2].y - c[3].y, c[3].x - c[0].x, c[3].y - c[0].y);
    const Image* img = cmd.kind == Command::Kind::Picture ? cmd.image : nullptr;
    uint32_t colour = kBlack | cmd.rgb;
    for (int y = r.y; y < r.y + r.h; ++y) {
        double py = y + 0.5;
        uint32_t* dst = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = r.x; x < r.x + r.w; ++x) {
            double px = x + 0.5;
            // The diagonal is tested once, so a pixel on it belongs to exactly one triangle.
            bool first = edge(c[0], c[2], px, py) <= 0;
            bool inside = first ? edge(c[0], c[1], px, py) >= 0 && edge(c[1], c[2], px, py) >= 0
                                : edge(c[2], c[3], px, py) >= 0 && edge(c[3], c[0], px, py) >= 0;
            if (!inside) continue;
            if (!img) {
                dst[x] = cmd.alpha == 255 ? colour : blend(dst[x], colour, cmd.alpha);
                continue;
            }
            const Inverse& m = first ? t1 : t2;
            if (!m.ok) continue;
            double dx = px - c[0].x, dy = py - c[0].y;
            double u = m.a * dx + m.b * dy, v = m.cc * dx + m.d * dy;
            // Nearest texel, as the window's turned pictures were sampled.
            int tx = std::clamp(static_cast<int>(std::floor(u * img->width)), 0, img->width - 1);
            int ty = std::clamp(static_cast<int>(std::floor(v * img->height)), 0, img->height - 1);
            size_t at = static_cast<size_t>(ty) * static_cast<size_t>(img->width) + static_cast<size_t>(tx);
            put<false>(dst[x], img->argb[at], cmd.alpha);
        }
    }
}

}  // namespace

const PictureInfo& infoFor(const Image& image) {
    if (image.texture && image.textureOwner == &kInfoTag) {
        const auto* info = static_cast<const PictureInfo*>(image.texture.get());
        if (info->generation == image.generation) return *info;
    }
    auto info = std::make_shared<PictureInfo>();
    info->generation = image.generation;
    info->inkFrom.assign(static_cast<size_t>(image.height), 0);
    info->inkTo.assign(static_cast<size_t>(image.height), 0);
    int left = image.width, right = 0, top = image.height, bottom = 0;
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* row = image.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
        int from = 0, to = image.width;
        while (from < to && !(row[from] >> 24)) ++from;
        while (to > from && !(row[to - 1] >> 24)) --to;
        info->inkFrom[static_cast<size_t>(y)] = from;
        info->inkTo[static_cast<size_t>(y)] = to;
        if (from == 0 && to == image.width) {
            for (int x = 0; x < image.width && info->opaque; ++x)
                if ((row[x] >> 24) != 0xFF) info->opaque = false;
        } else {
            info->opaque = false;
        }
        if (from < to) {
            left = std::min(left, from);
            right = std::max(right, to);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    info->empty = right <= left;
    if (!info->empty) info->ink = {left, top, right - left, bottom - top};
    image.texture = info;
    image.textureOwner = &kInfoTag;
    return *info;
}

void fillRect(uint32_t* pixels, int stride, const PixelRect& r, uint32_t rgb, unsigned a) {
    uint32_t colour = kBlack | rgb;
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * stride + r.x;
        if (a == 255) {
            std::fill_n(row, r.w, colour);
        } else {
            for (int x = 0; x < r.w; ++x) row[x] = blend(row[x], colour, a);
        }
    }
}

void copyRows(uint32_t* to, const uint32_t* from, int stride, const PixelRect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        size_t at = static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(r.x);
        std::memcpy(to + at, from + at, static_cast<size_t>(r.w) * 4);
    }
}

void drawCommand(uint32_t* pixels, int stride, const PixelRect& r, const Command& cmd) {
    switch (cmd.kind) {
        case Command::Kind::Clear:
            fillRect(pixels, stride, r, cmd.rgb, 255);
            return;
        case Command::Kind::Fill:
            if (cmd.upright)
                fillRect(pixels, stride, r, cmd.rgb, cmd.alpha);
            else
                rasterQuad(pixels, stride, r, cmd);
            return;
        case Command::Kind::Picture: {
            const Image& img = *cmd.image;
            if (!cmd.upright) {
                rasterQuad(pixels, stride, r, cmd);
                return;
            }
            bool atRest = cmd.c[1].x - cmd.c[0].x == img.width && cmd.c[3].y - cmd.c[0].y == img.height;
            if (atRest)
                copyPicture(pixels, stride, r, cmd, *cmd.info);
            else
                scalePicture(pixels, stride, r, cmd);
            return;
        }
    }
}

}  // namespace fw::soft
