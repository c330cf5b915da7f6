#pragma once
#include <cstdint>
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

// Draws frames in plain memory (32-bit 0xAARRGGBB pixels, opaque) with no SDL: the one
// drawing code of the window and the headless backend. A frame's commands are recorded,
// compared with the previous frame's, and only the regions that changed are drawn again,
// on pixels that persist from frame to frame.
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
    // Returns how many commands at the start of both frames are the same.
    size_t findDamage(const Frame& before, const Frame& now);
    // Adds r, clipped to the canvas, unless nothing of it is left.
    void addRect(std::vector<PixelRect>& rects, const PixelRect& r) const;
    void addDamage(const PixelRect& r);
    void mergeRects(std::vector<PixelRect>& rects) const;
    // fromKept: the region starts from the kept layer's picture.
    void redraw(const Frame& frame, const PixelRect& region, bool fromKept);
    void drawRange(uint32_t* pixels, const Frame& frame, size_t from, size_t to, const PixelRect& region);
    void drawLayer(uint32_t* pixels, const Frame& frame, size_t count, const PixelRect& region);
    void keepStillLayers(const Frame& now, size_t unchangedHead);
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

    // The still layers: the picture of the first commands of the frame, which have stayed
    // the same for a while (the backdrop under what moves).
    std::vector<uint32_t> kept_;
    size_t stillHead_ = 0;  // the fewest unchanged leading commands while settling
    int settled_ = 0;       // frames running in which more than the kept commands stayed
    int mendedFrames_ = 0;  // frames running in which the kept picture had to be mended
};

}  // namespace fw
