#pragma once
#include <cstdint>

// The per-pixel arithmetic of the software canvas (0xAARRGGBB words).
namespace fw::pixel {

constexpr uint32_t kBlack = 0xFF000000;

// Pixels are worked on two channels at a time: red and blue (or green alone) each in a
// 16-bit lane of one word, which holds a channel times a weight (at most 255 * 255)
// without spilling into the other lane.
constexpr uint32_t kLanes = 0x00FF00FF;

// x / 255, rounded down, in each lane: exact for every x up to 255 * 255.
inline uint32_t lanesOver255(uint32_t v) { return ((v + 0x00010001u + ((v >> 8) & kLanes)) >> 8) & kLanes; }

// Straight-alpha "over" on an opaque pixel, rounded as SDL's software renderer rounds it:
// the source is weighted first, then the destination's share is added (each share
// rounded down on its own).
inline uint32_t blend(uint32_t dst, uint32_t src, unsigned a) {
    unsigned inv = 255 - a;
    uint32_t rb = lanesOver255((src & kLanes) * a) + lanesOver255((dst & kLanes) * inv);
    uint32_t g = lanesOver255(((src >> 8) & 0xFF) * a) + lanesOver255(((dst >> 8) & 0xFF) * inv);
    return kBlack | rb | (g << 8);
}

// The same, for a picture's pixel at full opacity drawn upright: SDL's blitter weighs
// both sides by shifting instead, and pictures are to look as they did.
inline uint32_t blendShifted(uint32_t dst, uint32_t src, unsigned a) {
    unsigned inv = 255 - a;
    uint32_t rb = (((src & kLanes) * a >> 8) & kLanes) + (((dst & kLanes) * inv >> 8) & kLanes);
    uint32_t g = (((src >> 8) & 0xFF) * a >> 8) + (((dst >> 8) & 0xFF) * inv >> 8);
    return kBlack | rb | (g << 8);
}

// Each channel (alpha too) weighted between a and b, `frac` of 128 towards b.
inline uint32_t mix(uint32_t a, uint32_t b, unsigned frac) {
    if (a == b) return a;
    const unsigned keep = 128 - frac;
    uint32_t rb = (((a & kLanes) * keep + (b & kLanes) * frac) >> 7) & kLanes;
    uint32_t ag = ((((a >> 8) & kLanes) * keep + ((b >> 8) & kLanes) * frac) >> 7) & kLanes;
    return rb | (ag << 8);
}

}  // namespace fw::pixel
