#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/Backend.h"

namespace fw {

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

namespace soft {
class BandPool;
}

// Draws frames in plain memory (32-bit 0xAARRGGBB pixels, opaque) with no SDL: the one
// drawing code of the window and the headless backend. A frame's commands are recorded,
// compared with the previous frame's, and only the regions that changed are drawn again,
// on pixels that persist from frame to frame. No frame costs much more than drawing it
// whole: when the regions one by one would, their bounding box is drawn once instead. A big
// region is drawn in horizontal bands on a few threads.
class SoftCanvas : public Canvas {
public:
    SoftCanvas(int width, int height);
    ~SoftCanvas() override;

    // Starts recording a frame.
    void beginFrame();
    // Draws what changed since the previous frame and returns those regions, in stage
    // pixels, clipped to the canvas; empty when nothing changed.
    const std::vector<PixelRect>& endFrame();
    // Forgets the previous frame, so the next one is drawn whole (after the pixels were
    // lost, say).
    void invalidate();

    int width() const { return width_; }
    int height() const { return height_; }
    // Row after row, `width()` pixels a row.
    const uint32_t* pixels() const { return pixels_.data(); }
    uint32_t pixel(int x, int y) const;
    // Pixels the last endFrame() wrote, its kept layer's included (a pixel written twice
    // counts twice): the work it did.
    long pixelsWritten() const { return written_; }
    // At most this many threads draw one region (1: the calling thread alone), held to
    // [1, 4]: the band pool never has more than four. By default, one for each core, up to
    // four. The pixels are the same whatever the number.
    void setThreads(int threads);

    // Learns once what drawing a picture needs (which rows hold ink, whether any pixel
    // lets the background through), ahead of its first frame.
    void prepare(const Image& image) const;

    // Canvas: each call records one command of the current frame.
    void clear(uint32_t rgb) override;
    void fillQuad(const Point corners[4], uint32_t rgb, double alpha) override;
    void drawImage(const Image& image, const Point corners[4], double alpha) override;
    void setClip(const Rectangle* clip) override;

private:
    struct Frame;
    struct Start;
    // Returns how many commands at the start of both frames are the same.
    size_t findDamage(const Frame& before, const Frame& now);
    // Adds r, clipped to the canvas, unless nothing of it is left.
    void addRect(std::vector<PixelRect>& rects, const PixelRect& r) const;
    void addDamage(const PixelRect& r);

    Start startOf(const Frame& frame, size_t count, bool useKept) const;
    long workIn(const Frame& frame, const Start& start, size_t to, const PixelRect& region) const;
    long plan(std::vector<PixelRect>& regions, const Frame& frame, const Start& start, size_t to,
              std::vector<long>* works = nullptr) const;
    long drawRegion(uint32_t* pixels, const Frame& frame, const Start& start, size_t to, const PixelRect& region) const;
    long drawRange(uint32_t* pixels, const Frame& frame, size_t from, size_t to, const PixelRect& region) const;
    void redraw(const Frame& frame, const Start& start, const PixelRect& region, long work);
    int bandsFor(const PixelRect& region, long work) const;

    void mendStillLayers(const Frame& now);
    void settleStillLayers(const Frame& now, size_t unchangedHead, long frameWork);
    void dropStillLayers();

    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    // [0] the previous frame, [1] the one being recorded, [2] the commands of the still
    // layers (below)
    std::vector<Frame> frames_;
    bool havePrevious_ = false;
    PixelRect clip_;             // in effect for the next command
    std::vector<PixelRect> damage_;
    std::vector<long> works_;  // the work of each damaged region
    long written_ = 0;
    int threads_;
    std::unique_ptr<soft::BandPool> pool_;  // made for the first region drawn in bands

    // The still layers: the picture of the first commands of the frame, which have stayed
    // the same for a while (the backdrop under what moves).
    std::vector<uint32_t> kept_;
    size_t stillHead_ = 0;  // the fewest unchanged leading commands while settling
    int settled_ = 0;       // frames running in which more than the kept commands stayed
    int mendedFrames_ = 0;  // frames running in which the kept picture had to be mended
};

}  // namespace fw
