#include "platform/backend/soft/SoftCanvas.h"

#include "platform/backend/soft/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace fw {
namespace {

using pixel::blend;
using pixel::blendShifted;
using pixel::kBlack;  // a fresh canvas
using pixel::mix;
// Two damaged rectangles become one when their common bounding box wastes at most this
// many pixels: each region costs a walk through the frame's commands.
constexpr long kMergeSlack = 4096;
// Past this many regions they are gathered on a grid of tiles instead of pair by pair.
constexpr size_t kMostRegions = 64;
constexpr int kTile = 32;
// The still layers: once the first N commands of a frame have stayed the same for this many
// frames, their picture is kept apart, and a damaged region starts from a copy of it.
constexpr int kSettleFrames = 8;
// A kept layer that must be mended this many frames running holds something that moves:
// it is given up, and settles again lower down.
constexpr int kMostMendedFrames = 30;
// Nor is one mended over more than this share of the canvas in one frame.
constexpr double kMostMendedShare = 0.25;

uint8_t alphaByte(double alpha) {
    return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
}

bool axisAligned(const Point c[4]) {
    return c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x;
}

// A quad that lies on the pixel grid's axes is drawn at whole pixels, or it blurs.
void snapCorners(const Point in[4], Point out[4]) {
    bool snap = axisAligned(in);
    for (int i = 0; i < 4; ++i) out[i] = snap ? Point{std::round(in[i].x), std::round(in[i].y)} : in[i];
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    int r = std::min(a.x + a.w, b.x + b.w), btm = std::min(a.y + a.h, b.y + b.h);
    if (r <= l || btm <= t) return {};
    return {l, t, r - l, btm - t};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
    return {l, t, r - l, btm - t};
}

long area(const PixelRect& r) { return r.empty() ? 0 : static_cast<long>(r.w) * r.h; }

// The pixels a quad may touch: its own rectangle when it lies on the grid, else its
// bounding box with a pixel to spare.
PixelRect quadBounds(const Point c[4], bool upright) {
    double l = c[0].x, t = c[0].y, r = c[0].x, b = c[0].y;
    for (int i = 1; i < 4; ++i) {
        l = std::min(l, c[i].x);
        r = std::max(r, c[i].x);
        t = std::min(t, c[i].y);
        b = std::max(b, c[i].y);
    }
    // Far-off corners would overflow an int; nothing that far is ever on the canvas.
    constexpr double kFar = 1 << 24;
    l = std::clamp(l, -kFar, kFar);
    r = std::clamp(r, -kFar, kFar);
    t = std::clamp(t, -kFar, kFar);
    b = std::clamp(b, -kFar, kFar);
    if (upright) {
        int x0 = static_cast<int>(l), y0 = static_cast<int>(t);
        return {x0, y0, static_cast<int>(r) - x0, static_cast<int>(b) - y0};
    }
    int x0 = static_cast<int>(std::floor(l)) - 1, y0 = static_cast<int>(std::floor(t)) - 1;
    return {x0, y0, static_cast<int>(std::ceil(r)) + 1 - x0, static_cast<int>(std::ceil(b)) + 1 - y0};
}

// What the canvas learns about a picture once: whether any pixel lets the background
// through, and the span of each row that holds any ink at all (big frames and overlays
// are mostly clear).
struct PictureInfo {
    uint64_t generation = 0;
    bool opaque = true;
    bool empty = true;
    PixelRect ink;                 // bounding box of the inked pixels
    std::vector<int> inkFrom, inkTo;  // per row; inkFrom == inkTo: nothing
};

const char kInfoTag = 0;  // marks an Image's cache slot as holding a PictureInfo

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

// One drawing call of a frame, with everything that decides its pixels.
struct Command {
    enum class Kind : uint8_t { Clear, Fill, Picture };
    Kind kind = Kind::Clear;
    uint8_t alpha = 255;
    bool upright = true;
    uint32_t rgb = 0;
    uint64_t generation = 0;
    const Image* image = nullptr;  // valid only while its own frame is drawn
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
                copyPicture(pixels, stride, r, cmd, infoFor(img));
            else
                scalePicture(pixels, stride, r, cmd);
            return;
        }
    }
}

}  // namespace

struct SoftCanvas::Frame {
    std::vector<Command> commands;
    // What lands on no pixel cannot change any: leaving it out keeps the frames comparable.
    void add(Command& command, const PixelRect& clip) {
        command.clip = clip;
        command.bounds = intersect(command.bounds, clip);
        if (!command.bounds.empty()) commands.push_back(command);
    }
};

SoftCanvas::SoftCanvas(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), kBlack),
      frames_(3),
      clip_{0, 0, width_, height_} {}

SoftCanvas::~SoftCanvas() = default;

uint32_t SoftCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void SoftCanvas::beginFrame() {
    frames_[1].commands.clear();
    clip_ = {0, 0, width_, height_};
}

void SoftCanvas::invalidate() { havePrevious_ = false; }

void SoftCanvas::clear(uint32_t rgb) {
    // Clearing also lifts the clip, as it did on the window.
    clip_ = {0, 0, width_, height_};
    Command cmd;
    cmd.kind = Command::Kind::Clear;
    cmd.rgb = rgb & 0xFFFFFF;
    cmd.bounds = clip_;
    frames_[1].add(cmd, clip_);
}

void SoftCanvas::fillQuad(const Point corners[4], uint32_t rgb, double alpha) {
    Command cmd;
    cmd.kind = Command::Kind::Fill;
    cmd.alpha = alphaByte(alpha);
    if (cmd.alpha == 0) return;
    cmd.rgb = rgb & 0xFFFFFF;
    snapCorners(corners, cmd.c);
    cmd.upright = axisAligned(cmd.c);
    cmd.bounds = quadBounds(cmd.c, cmd.upright);
    frames_[1].add(cmd, clip_);
}

void SoftCanvas::prepare(const Image& image) const {
    if (image.width > 0 && image.height > 0 &&
        image.argb.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        infoFor(image);
}

void SoftCanvas::drawImage(const Image& image, const Point corners[4], double alpha) {
    if (image.width <= 0 || image.height <= 0) return;
    if (image.argb.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) return;
    Command cmd;
    cmd.kind = Command::Kind::Picture;
    cmd.alpha = alphaByte(alpha);
    if (cmd.alpha == 0) return;
    const PictureInfo& info = infoFor(image);
    if (info.empty) return;
    cmd.image = &image;
    cmd.generation = image.generation;
    snapCorners(corners, cmd.c);
    cmd.upright = axisAligned(cmd.c);
    cmd.bounds = quadBounds(cmd.c, cmd.upright);
    if (cmd.upright && cmd.c[1].x - cmd.c[0].x == image.width && cmd.c[3].y - cmd.c[0].y == image.height) {
        // At its own size only the inked part can change anything.
        PixelRect ink = info.ink;
        ink.x += static_cast<int>(cmd.c[0].x);
        ink.y += static_cast<int>(cmd.c[0].y);
        cmd.bounds = intersect(cmd.bounds, ink);
    }
    frames_[1].add(cmd, clip_);
}

void SoftCanvas::setClip(const Rectangle* clip) {
    if (!clip) {
        clip_ = {0, 0, width_, height_};
        return;
    }
    constexpr double kFar = 1 << 24;
    int left = static_cast<int>(std::floor(std::clamp(clip->x, -kFar, kFar)));
    int top = static_cast<int>(std::floor(std::clamp(clip->y, -kFar, kFar)));
    int right = static_cast<int>(std::ceil(std::clamp(clip->right(), -kFar, kFar)));
    int bottom = static_cast<int>(std::ceil(std::clamp(clip->bottom(), -kFar, kFar)));
    // An empty clip hides everything.
    clip_ = intersect({left, top, right - left, bottom - top}, {0, 0, width_, height_});
}

void SoftCanvas::addRect(std::vector<PixelRect>& rects, const PixelRect& r) const {
    PixelRect onCanvas = intersect(r, {0, 0, width_, height_});
    if (!onCanvas.empty()) rects.push_back(onCanvas);
}

void SoftCanvas::addDamage(const PixelRect& r) { addRect(damage_, r); }

// Pixels outside every damaged region see the same commands, in the same order, in both
// frames, so they already hold the new frame's colours.
size_t SoftCanvas::findDamage(const Frame& before, const Frame& now) {
    const auto& a = before.commands;
    const auto& b = now.commands;
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head].sameAs(b[head])) ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail].sameAs(b[b.size() - 1 - tail]))
        ++tail;
    size_t oldEnd = a.size() - tail, newEnd = b.size() - tail;
    if (oldEnd - head == newEnd - head) {
        // The same number of commands between: each one against its counterpart.
        for (size_t i = head; i < oldEnd; ++i) {
            if (a[i].sameAs(b[i])) continue;
            addDamage(a[i].bounds);
            addDamage(b[i].bounds);
        }
        return head;
    }
    // Commands came or went: everything between the common ends changes.
    for (size_t i = head; i < oldEnd; ++i) addDamage(a[i].bounds);
    for (size_t i = head; i < newEnd; ++i) addDamage(b[i].bounds);
    return head;
}

void SoftCanvas::mergeRects(std::vector<PixelRect>& damage_) const {
    if (damage_.size() > kMostRegions) {
        // Many regions: mark the tiles they touch, then take each row's runs of marked
        // tiles, a run growing downwards while the row below repeats it.
        int cols = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
        std::vector<char> marked(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
        for (const auto& r : damage_)
            for (int ty = r.y / kTile; ty <= (r.y + r.h - 1) / kTile; ++ty)
                for (int tx = r.x / kTile; tx <= (r.x + r.w - 1) / kTile; ++tx)
                    marked[static_cast<size_t>(ty * cols + tx)] = 1;
        damage_.clear();
        std::vector<PixelRect> open;  // runs of the row above
        for (int ty = 0; ty < rows; ++ty) {
            std::vector<PixelRect> runs;
            for (int tx = 0; tx < cols;) {
                if (!marked[static_cast<size_t>(ty * cols + tx)]) {
                    ++tx;
                    continue;
                }
                int start = tx;
                while (tx < cols && marked[static_cast<size_t>(ty * cols + tx)]) ++tx;
                runs.push_back({start * kTile, ty * kTile, std::min(tx * kTile, width_) - start * kTile, 0});
            }
            std::vector<PixelRect> next;
            for (auto run : runs) {
                auto above = std::find_if(open.begin(), open.end(),
                                          [&](const PixelRect& o) { return o.x == run.x && o.w == run.w; });
                if (above != open.end()) {
                    run.y = above->y;
                    run.h = above->h;
                    open.erase(above);
                }
                run.h = std::min((ty + 1) * kTile, height_) - run.y;
                next.push_back(run);
            }
            damage_.insert(damage_.end(), open.begin(), open.end());
            open = std::move(next);
        }
        damage_.insert(damage_.end(), open.begin(), open.end());
        return;
    }
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < damage_.size() && !merged; ++i)
            for (size_t j = i + 1; j < damage_.size(); ++j) {
                PixelRect both = unite(damage_[i], damage_[j]);
                if (area(both) > area(damage_[i]) + area(damage_[j]) + kMergeSlack) continue;
                damage_[i] = both;
                damage_.erase(damage_.begin() + static_cast<ptrdiff_t>(j));
                merged = true;
                break;
            }
    }
}

namespace {

// The last clear among the first `count` commands covers everything before it.
size_t firstAfterClears(const std::vector<Command>& commands, size_t count, bool& cleared) {
    for (size_t i = count; i-- > 0;)
        if (commands[i].kind == Command::Kind::Clear) {
            cleared = true;
            return i;
        }
    cleared = false;
    return 0;
}

void copyRows(uint32_t* to, const uint32_t* from, int stride, const PixelRect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        size_t at = static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(r.x);
        std::memcpy(to + at, from + at, static_cast<size_t>(r.w) * 4);
    }
}

}  // namespace

// Commands [from, to) of a frame, clipped to a region, onto `pixels`.
void SoftCanvas::drawRange(uint32_t* pixels, const Frame& frame, size_t from, size_t to, const PixelRect& region) {
    for (size_t i = from; i < to; ++i) {
        const Command& cmd = frame.commands[i];
        PixelRect r = intersect(region, cmd.bounds);
        if (!r.empty()) drawCommand(pixels, width_, r, cmd);
    }
}

// The first `count` commands of a frame alone, in a region: what the kept layer holds there.
void SoftCanvas::drawLayer(uint32_t* pixels, const Frame& frame, size_t count, const PixelRect& region) {
    bool cleared = false;
    size_t start = firstAfterClears(frame.commands, count, cleared);
    if (!cleared) fillRect(pixels, width_, region, 0, 255);
    drawRange(pixels, frame, start, count, region);
}

void SoftCanvas::redraw(const Frame& frame, const PixelRect& region, bool fromKept) {
    if (fromKept) {
        // The still layers come as one copy; only what lies above them is drawn.
        copyRows(pixels_.data(), kept_.data(), width_, region);
        drawRange(pixels_.data(), frame, frames_[2].commands.size(), frame.commands.size(), region);
        return;
    }
    drawLayer(pixels_.data(), frame, frame.commands.size(), region);
}

// Keeps the picture of the frame's still bottom commands up to date, settles it once they
// have stayed the same long enough, and gives it up when it keeps changing.
void SoftCanvas::keepStillLayers(const Frame& now, size_t unchangedHead) {
    const auto& commands = now.commands;
    size_t kept = frames_[2].commands.size();
    if (kept > 0 && commands.size() < kept) dropStillLayers();
    kept = frames_[2].commands.size();
    if (kept > 0) {
        // Mend the kept picture where its commands changed, one against its counterpart.
        std::vector<PixelRect> mend;
        for (size_t i = 0; i < kept; ++i) {
            if (frames_[2].commands[i].sameAs(commands[i])) continue;
            addRect(mend, frames_[2].commands[i].bounds);
            addRect(mend, commands[i].bounds);
            frames_[2].commands[i] = commands[i];
        }
        if (!mend.empty()) mergeRects(mend);
        long mendArea = 0;
        for (const auto& r : mend) mendArea += area(r);
        if (mend.empty()) {
            mendedFrames_ = 0;
        } else if (++mendedFrames_ >= kMostMendedFrames || mendArea > kMostMendedShare * area({0, 0, width_, height_})) {
            // Mending that much would cost about a whole redraw on top of the frame's own.
            dropStillLayers();
        } else {
            for (const auto& r : mend) drawLayer(kept_.data(), now, kept, r);
        }
    }
    // How far down the frames have stayed the same, over the last few frames.
    if (unchangedHead > frames_[2].commands.size()) {
        stillHead_ = settled_ == 0 ? unchangedHead : std::min(stillHead_, unchangedHead);
        ++settled_;
    } else {
        settled_ = 0;
    }
    // Not in a frame that redraws much anyway (a fade, a slide): settling costs up to a
    // redraw of its own, and the two together would make a late frame.
    long damaged = 0;
    for (const auto& r : damage_) damaged += area(r);
    const bool busy = damaged > kMostMendedShare * area({0, 0, width_, height_});
    if (settled_ >= kSettleFrames && !busy) {
        // Settle (or deepen) the kept layer. The pixels show the previous frame, whose
        // first stillHead_ commands are this frame's: they already are the kept picture
        // wherever no later command of that frame drew.
        settled_ = 0;
        kept_.assign(pixels_.begin(), pixels_.end());
        const auto& shown = frames_[0].commands;
        std::vector<PixelRect> above;
        for (size_t i = stillHead_; i < shown.size(); ++i) above.push_back(shown[i].bounds);
        mergeRects(above);
        for (const auto& r : above) drawLayer(kept_.data(), now, stillHead_, r);
        frames_[2].commands.assign(commands.begin(), commands.begin() + static_cast<ptrdiff_t>(stillHead_));
        mendedFrames_ = 0;
    }
}

void SoftCanvas::dropStillLayers() {
    frames_[2].commands.clear();
    settled_ = 0;
    mendedFrames_ = 0;
}

const std::vector<PixelRect>& SoftCanvas::endFrame() {
    damage_.clear();
    const Frame& now = frames_[1];
    if (!havePrevious_) {
        addDamage({0, 0, width_, height_});
        dropStillLayers();
    } else {
        keepStillLayers(now, findDamage(frames_[0], now));
    }
    mergeRects(damage_);
    // The kept layer stands in for the commands below it, unless a clear above it covers it.
    const size_t kept = frames_[2].commands.size();
    bool cleared = false;
    const size_t lastClear = firstAfterClears(now.commands, now.commands.size(), cleared);
    const bool fromKept = kept > 0 && (!cleared || lastClear < kept);
    for (const auto& r : damage_) redraw(now, r, fromKept);
    std::swap(frames_[0], frames_[1]);
    frames_[1].commands.clear();
    havePrevious_ = true;
    return damage_;
}

}  // namespace fw
