#pragma once
// Small drawing kit on top of Cairo: colours, rounded shapes, blurred
// shadows, text through our shipped fonts, and the recurring game motifs
// (balls, stars, glossy buttons, icons).
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb hex(uint32_t v);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);  // towards white
Rgb darken(Rgb c, double t);   // towards black
void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0);

// An ARGB canvas that owns its surface and context.
struct Canvas {
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_surface_t* surface;
    cairo_t* cr;
    int w, h;
};

enum class Face { Display, Script, Slab };
const char* facePath(Face face);
void setFace(cairo_t* cr, Face face, double size);
void shutdownFonts();

using PathFn = std::function<void(cairo_t*)>;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double roundness = 0.0);

// Blurs a surface in place (three box passes, close to a Gaussian).
void blurSurface(cairo_surface_t* s, int radius);
// Fills `path` in black at an offset, blurs it and paints it at `alpha`.
void softShadow(cairo_t* cr, int w, int h, const PathFn& path, double dx, double dy, int blur, double alpha,
                Rgb colour = {0, 0, 0});
// A soft glow: the same but with no offset and a colour.
void glow(cairo_t* cr, int w, int h, const PathFn& path, int blur, double alpha, Rgb colour);

struct TextStyle {
    Face face = Face::Display;
    double size = 32;
    Rgb fill{1, 1, 1};
    Rgb fillBottom{-1, 0, 0};   // r < 0: flat fill
    double outline = 0;         // stroke width drawn under the fill
    Rgb outlineColour{0, 0, 0};
    double shadowDy = 0;        // a crisp offset shadow (the "sticker" look)
    Rgb shadowColour{0, 0, 0};
    double shadowAlpha = 0.35;
};
// Draws a line of text centred on (cx, cy) using the ink extents.
void text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st);
double textWidth(cairo_t* cr, const std::string& s, Face face, double size);

// Game motifs.
void ball(cairo_t* cr, double cx, double cy, double r, Rgb base);
void goldStar(cairo_t* cr, double cx, double cy, double r);
void emptyStarSlot(cairo_t* cr, double cx, double cy, double r);
void glossyButton(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base);
void labelButton(Canvas& c, Rgb base, const std::string& label, double size, Face face = Face::Display);
void iconHouse(cairo_t* cr, double cx, double cy, double s, Rgb fill);
void iconRetry(cairo_t* cr, double cx, double cy, double s, Rgb fill);
void iconPlay(cairo_t* cr, double cx, double cy, double s, Rgb fill);
void iconPadlock(cairo_t* cr, double cx, double cy, double s);
void backdrop(Canvas& c, uint32_t top, uint32_t bottom, unsigned seed, int bokeh);
void rays(cairo_t* cr, double cx, double cy, double radius, int count, Rgb colour, double alpha);
void confetti(cairo_t* cr, double x, double y, double w, double h, unsigned seed, int count);
// A rounded cream pop-up panel with a coloured title band of height `band`.
void popupPanel(Canvas& c, double band, Rgb bandColour);

// Tiny deterministic random numbers so regenerated pictures do not change.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}
    uint32_t next();
    double uniform(double lo, double hi);
};
