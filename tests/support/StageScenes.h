#pragma once
// Stage-sized frames for the software canvas, like the game's scene changes: what its tests
// and benchmarks draw frame after frame.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "support/CanvasDrawing.h"

namespace stage_scenes {

constexpr int kW = 1024, kH = 768;

// A see-through sheet over a whole scene, as a scene's shading overlay.
inline fw::Image veil(uint32_t seed) {
    fw::Image img = canvas_drawing::pattern(kW, kH, seed);
    for (auto& p : img.argb) p = (p & 0xFFFFFF) | 0x50000000;
    return img;
}

struct Pictures {
    fw::Image picker = canvas_drawing::pattern(kW, kH, 40503u);
    fw::Image level = canvas_drawing::pattern(kW, kH, 2654435761u);
    fw::Image shade = veil(77u);
    fw::Image tile = canvas_drawing::disc(96, 0x30A050);
    fw::Image ball = canvas_drawing::disc(40, 0xD02040);
    fw::Image label = canvas_drawing::pattern(300, 60, 97u);
};

inline double easeOut(double t) { return 1 - std::pow(1 - std::clamp(t, 0.0, 1.0), 3); }

// The picker, `dx` to the side: its backdrop and shading, and its 40 tiles in 8 columns
// and 5 rows, each `drop` above its place.
inline void picker(fw::Canvas& k, const Pictures& p, double dx, const std::function<double(int)>& drop,
                   double alpha = 1) {
    canvas_drawing::picture(k, p.picker, dx, 0);
    canvas_drawing::picture(k, p.shade, dx, 0);
    for (int i = 0; i < 40; ++i)
        canvas_drawing::picture(k, p.tile, dx + 40 + (i % 8) * 120, 100 + (i / 8) * 120 - drop(i), 1, alpha);
}

// A level `dx` to the side at its frame f: walls with gaps, translucent home zones, and
// balls that come out one by one, growing and fading in.
inline void level(fw::Canvas& k, const Pictures& p, double dx, int f) {
    canvas_drawing::picture(k, p.level, dx, 0);
    canvas_drawing::picture(k, p.shade, dx, 0);
    for (int wall = 0; wall < 6; ++wall) {
        canvas_drawing::fill(k, dx + 150 + wall * 140, 0, 24, 300 + wall * 20, 0x202020);
        canvas_drawing::fill(k, dx + 150 + wall * 140, 420 + wall * 20, 24, 300, 0x202020);
    }
    for (int zone = 0; zone < 3; ++zone) canvas_drawing::fill(k, dx + 20 + zone * 330, 640, 300, 80, 0x4080FF, 0.35);
    for (int i = 0; i < 30; ++i) {
        double age = (f - i * 2) / 20.0;
        if (age <= 0) continue;
        double grow = 0.5 + 0.5 * std::min(1.0, age);
        canvas_drawing::picture(k, p.ball, dx + 60 + (i % 10) * 95 + f * 0.7,
                                80 + (i / 10) * 180 + std::sin(f * 0.1 + i) * 9, grow, std::min(1.0, age));
    }
}

// Frame f of the slide from the picker into a level (over by frame 40), the level's balls
// fading in meanwhile, under a still footer.
inline void slideIntoLevel(fw::Canvas& k, const Pictures& p, int f) {
    k.clear(0);
    double s = kW * easeOut(f / 40.0);
    picker(k, p, -s, [](int) { return 0.0; });
    level(k, p, kW - s, f);
    canvas_drawing::fill(k, 0, kH - 40, kW, 40, 0x101010, 0.8);
    canvas_drawing::picture(k, p.label, 20, kH - 50);
}

// Frame f of the picker's entrance: its tiles drop in one after another, fading in.
inline void tilesDroppingIn(fw::Canvas& k, const Pictures& p, int f) {
    k.clear(0);
    picker(k, p, 0, [f](int i) { return 700 * (1 - easeOut((f - i) / 25.0)); }, std::min(1.0, f / 20.0));
    canvas_drawing::picture(k, p.label, 362, 20);
}

}  // namespace stage_scenes
