#include "platform/backend/soft/SoftCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/backend/soft/BandPool.h"
#include "platform/backend/soft/PixelMath.h"
#include "platform/backend/soft/Regions.h"
#include "platform/backend/soft/SoftDraw.h"

namespace fw {
namespace {

using pixel::kBlack;  // a fresh canvas
using soft::area;
using soft::Command;
using soft::intersect;
using soft::PictureInfo;
using soft::unite;

// The still layers: once the first N commands of a frame have stayed the same for this many
// frames, their picture is kept apart, and a damaged region starts from a copy of it.
constexpr int kSettleFrames = 8;
// A kept layer that must be mended this many frames running holds something that moves:
// it is given up, and settles again lower down.
constexpr int kMostMendedFrames = 30;
// Nor is one mended over more than this share of the canvas in one frame.
constexpr double kMostMendedShare = 0.25;

// The work of drawing, counted in pixels written, with what a pixel costs standing for the
// rest: each region costs this much on top of its pixels (a walk through the frame's
// commands, its rows' setup), each command looked at in it this much, and each command
// drawn in it this much and a pixel per row.
constexpr long kRegionWork = 512;
constexpr long kLookWork = 2;
constexpr long kCommandWork = 32;

// A region worth this much work or more is drawn in bands on several threads, bands of at
// least kLeastBandRows rows, kBandsPerThread for each thread so that an uneven band does
// not leave the others waiting.
constexpr long kBandWork = 200000;
constexpr int kLeastBandRows = 16;
constexpr int kBandsPerThread = 2;
constexpr unsigned kMostThreads = 4;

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

PixelRect boxAround(const std::vector<PixelRect>& rects) {
    PixelRect box = rects.front();
    for (const auto& r : rects) box = unite(box, r);
    return box;
}

// Band i of n of a region, from top to bottom.
PixelRect band(const PixelRect& r, int i, int n) {
    int top = r.y + static_cast<int>(static_cast<long>(r.h) * i / n);
    int bottom = r.y + static_cast<int>(static_cast<long>(r.h) * (i + 1) / n);
    return {r.x, top, r.w, bottom - top};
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
      clip_{0, 0, width_, height_},
      threads_(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads))) {}

SoftCanvas::~SoftCanvas() = default;

void SoftCanvas::setThreads(int threads) {
    pool_.reset();  // the next band drawing makes one of the new size
    threads_ = std::clamp(threads, 1, static_cast<int>(kMostThreads));
}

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
        soft::infoFor(image);
}

void SoftCanvas::drawImage(const Image& image, const Point corners[4], double alpha) {
    if (image.width <= 0 || image.height <= 0) return;
    if (image.argb.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) return;
    Command cmd;
    cmd.kind = Command::Kind::Picture;
    cmd.alpha = alphaByte(alpha);
    if (cmd.alpha == 0) return;
    // Learnt here, on the caller's thread: the bands that draw the command only read it.
    const PictureInfo& info = soft::infoFor(image);
    if (info.empty) return;
    cmd.image = &image;
    cmd.info = &info;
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
// How a region of a frame's first commands begins: from the kept layer's picture (then only
// the commands above it are drawn), else from the frame's last clear, else from black.
struct SoftCanvas::Start {
    size_t from = 0;
    bool kept = false;
    bool black = false;
};

SoftCanvas::Start SoftCanvas::startOf(const Frame& frame, size_t count, bool useKept) const {
    bool cleared = false;
    size_t lastClear = 0;
    for (size_t i = count; i-- > 0 && !cleared;)
        if (frame.commands[i].kind == Command::Kind::Clear) {
            cleared = true;
            lastClear = i;
        }
    // The kept layer stands in for the commands below it, unless a clear above it covers it.
    const size_t kept = frames_[2].commands.size();
    if (useKept && kept > 0 && kept <= count && (!cleared || lastClear < kept)) return {kept, true, false};
    return {lastClear, false, !cleared};
}

// The work of drawing commands [start.from, to) of a frame in a region, from its start.
long SoftCanvas::workIn(const Frame& frame, const Start& start, size_t to, const PixelRect& region) const {
    long work = kRegionWork + (start.kept || start.black ? area(region) : 0);
    for (size_t i = start.from; i < to; ++i) {
        const PixelRect r = intersect(region, frame.commands[i].bounds);
        work += kLookWork + (r.empty() ? 0 : kCommandWork + r.h + area(r));
    }
    return work;
}

// The regions one after another, or their bounding box once when that is less work (they
// overlap, or are many, or the commands under them are many). Returns the work chosen; each
// region's own goes to `works` when asked for.
long SoftCanvas::plan(std::vector<PixelRect>& regions, const Frame& frame, const Start& start, size_t to,
                      std::vector<long>* works) const {
    if (works) works->clear();
    if (regions.empty()) return 0;
    const PixelRect box = boxAround(regions);
    const long boxWork = regions.size() > 1 ? workIn(frame, start, to, box) : std::numeric_limits<long>::max();
    long apart = 0;
    for (const auto& r : regions) {
        const long work = workIn(frame, start, to, r);
        apart += work;
        if (works) works->push_back(work);
        if (apart >= boxWork) {
            regions.assign(1, box);
            if (works) works->assign(1, boxWork);
            return boxWork;
        }
    }
    return apart;
}

// Commands [from, to) of a frame, clipped to a region, onto `pixels`; returns the pixels
// written. Reads only the frame and writes only that region: bands may run side by side.
long SoftCanvas::drawRange(uint32_t* pixels, const Frame& frame, size_t from, size_t to,
                           const PixelRect& region) const {
    long written = 0;
    for (size_t i = from; i < to; ++i) {
        const Command& cmd = frame.commands[i];
        const PixelRect r = intersect(region, cmd.bounds);
        if (r.empty()) continue;
        soft::drawCommand(pixels, width_, r, cmd);
        written += area(r);
    }
    return written;
}

// A region from its start, then commands [start.from, to); returns the pixels written.
long SoftCanvas::drawRegion(uint32_t* pixels, const Frame& frame, const Start& start, size_t to,
                            const PixelRect& region) const {
    if (start.kept)
        soft::copyRows(pixels, kept_.data(), width_, region);
    else if (start.black)
        soft::fillRect(pixels, width_, region, 0, 255);
    const long base = start.kept || start.black ? area(region) : 0;
    return base + drawRange(pixels, frame, start.from, to, region);
}

int SoftCanvas::bandsFor(const PixelRect& region, long work) const {
    if (threads_ < 2 || work < kBandWork) return 1;
    return std::clamp(region.h / kLeastBandRows, 1, threads_ * kBandsPerThread);
}

// Every pixel is decided from its own place, never from its neighbours', so bands drawn
// apart give exactly the pixels of the region drawn in one go.
void SoftCanvas::redraw(const Frame& frame, const Start& start, const PixelRect& region, long work) {
    const size_t to = frame.commands.size();
    const int bands = bandsFor(region, work);
    if (bands == 1) {
        written_ += drawRegion(pixels_.data(), frame, start, to, region);
        return;
    }
    if (!pool_) pool_ = std::make_unique<soft::BandPool>(threads_ - 1);
    std::vector<long> written(static_cast<size_t>(bands), 0);
    uint32_t* pixels = pixels_.data();
    pool_->run(bands, [&](int i) {
        written[static_cast<size_t>(i)] = drawRegion(pixels, frame, start, to, band(region, i, bands));
    });
    for (long n : written) written_ += n;
}

// Mends the kept picture where its commands changed, one against its counterpart, or gives
// it up when it keeps changing.
void SoftCanvas::mendStillLayers(const Frame& now) {
    const auto& commands = now.commands;
    if (!frames_[2].commands.empty() && commands.size() < frames_[2].commands.size()) dropStillLayers();
    const size_t kept = frames_[2].commands.size();
    if (kept == 0) return;
    std::vector<PixelRect> mend;
    for (size_t i = 0; i < kept; ++i) {
        if (frames_[2].commands[i].sameAs(commands[i])) continue;
        addRect(mend, frames_[2].commands[i].bounds);
        addRect(mend, commands[i].bounds);
        frames_[2].commands[i] = commands[i];
    }
    if (mend.empty()) {
        mendedFrames_ = 0;
        return;
    }
    soft::mergeRegions(mend, width_, height_);
    long mendArea = 0;
    for (const auto& r : mend) mendArea += area(r);
    if (++mendedFrames_ >= kMostMendedFrames || mendArea > kMostMendedShare * area({0, 0, width_, height_})) {
        // Mending that much would cost about a whole redraw on top of the frame's own.
        dropStillLayers();
        return;
    }
    const Start start = startOf(now, kept, false);
    plan(mend, now, start, kept);
    for (const auto& r : mend) written_ += drawRegion(kept_.data(), now, start, kept, r);
}

// Settles (or deepens) the kept layer once the frame's bottom commands have stayed the same
// long enough, in a frame with the time for it: with `frameWork`, the work of drawing its
// damage, it must cost no more than drawing the frame whole. A fade or a slide waits.
void SoftCanvas::settleStillLayers(const Frame& now, size_t unchangedHead, long frameWork) {
    // How far down the frames have stayed the same, over the last few frames.
    if (unchangedHead > frames_[2].commands.size()) {
        stillHead_ = settled_ == 0 ? unchangedHead : std::min(stillHead_, unchangedHead);
        ++settled_;
    } else {
        settled_ = 0;
    }
    if (settled_ < kSettleFrames) return;
    const PixelRect canvas{0, 0, width_, height_};
    const size_t count = now.commands.size();
    const long whole = workIn(now, startOf(now, count, false), count, canvas);
    if (frameWork + area(canvas) > whole) return;
    // The pixels show the previous frame, whose first stillHead_ commands are this frame's:
    // they already are the kept picture wherever no later command of that frame drew.
    const auto& shown = frames_[0].commands;
    std::vector<PixelRect> above;
    for (size_t i = stillHead_; i < shown.size(); ++i) addRect(above, shown[i].bounds);
    soft::mergeRegions(above, width_, height_);
    const Start start = startOf(now, stillHead_, false);
    if (frameWork + area(canvas) + plan(above, now, start, stillHead_) > whole) return;
    settled_ = 0;
    kept_.assign(pixels_.begin(), pixels_.end());
    written_ += area(canvas);
    for (const auto& r : above) written_ += drawRegion(kept_.data(), now, start, stillHead_, r);
    frames_[2].commands.assign(now.commands.begin(), now.commands.begin() + static_cast<ptrdiff_t>(stillHead_));
    mendedFrames_ = 0;
}

void SoftCanvas::dropStillLayers() {
    frames_[2].commands.clear();
    settled_ = 0;
    mendedFrames_ = 0;
}

const std::vector<PixelRect>& SoftCanvas::endFrame() {
    damage_.clear();
    written_ = 0;
    const Frame& now = frames_[1];
    size_t unchangedHead = 0;
    if (!havePrevious_) {
        addDamage({0, 0, width_, height_});
        dropStillLayers();
    } else {
        unchangedHead = findDamage(frames_[0], now);
        mendStillLayers(now);
    }
    soft::mergeRegions(damage_, width_, height_);
    const size_t count = now.commands.size();
    const long work = plan(damage_, now, startOf(now, count, true), count, &works_);
    if (havePrevious_) settleStillLayers(now, unchangedHead, work);
    // Asked again: a layer settled just now is where the regions start.
    const Start start = startOf(now, count, true);
    for (size_t i = 0; i < damage_.size(); ++i) redraw(now, start, damage_[i], works_[i]);
    std::swap(frames_[0], frames_[1]);
    frames_[1].commands.clear();
    havePrevious_ = true;
    return damage_;
}

}  // namespace fw
