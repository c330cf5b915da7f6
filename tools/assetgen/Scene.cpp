// The logo and a miniature playfield, shared by several screens.
#include <cmath>

#include "Output.h"
#include "Palette.h"

namespace {

// Built on the first logoSurface call and kept for the rest of the run, so every screen that shows
// the logo paints the same pixels.
cairo_surface_t* gLogo = nullptr;

// Measures each letter at 196 px, shrinks the word to fit 560 px, staggers and tilts the letters,
// then paints in layers from the bottom up: shadow, indigo rim, white rim, gradient fills with
// gloss, and finally the balls.
void drawLogo(Canvas& c) {
    cairo_t* cr = c.cr;
    // "ı" (dotless i) lets a ball stand in for the dot.
    const char* letters[] = {"P", "l", "u", "m", "\xc4\xb1", "x"};
    // Indices into pal::kBalls, one per letter: red, orange, yellow, lightGreen, lightBlue,
    // purple.
    const int colours[] = {0, 2, 4, 9, 7, 3};
    double size = 196;
    setFace(cr, Face::Display, size);
    double adv[6], total = 0;
    for (int i = 0; i < 6; ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, letters[i], &e);
        // Each advance is trimmed by 1.5% of the size, which pulls the letters slightly together.
        adv[i] = e.x_advance - size * 0.015;
        total += adv[i];
    }
    // Example: a total advance of 700 gives scale 0.8, so the size becomes 156.8; a word already
    // narrower than 560 keeps scale 1.
    double scale = std::min(1.0, 560.0 / total);
    size *= scale;
    total *= scale;
    setFace(cr, Face::Display, size);
    // The word is centred across the canvas, but the baseline stays at 196 whatever the scale.
    double x0 = (c.w - total) / 2, base = 196;
    struct Glyph { double x, y, rot; };
    Glyph g[6];
    double x = x0;
    for (int i = 0; i < 6; ++i) {
        // Odd letters sit 7 px higher and tilt +0.05 rad, even letters sit 5 px lower and tilt
        // -0.045 rad.
        g[i] = {x, base + ((i % 2) ? -7.0 : 5.0), ((i % 2) ? 0.05 : -0.045)};
        x += adv[i] * scale;
    }
    // Adds letter i's outline to the current path, rotated about a point half an advance across
    // and 0.35 size above the baseline; save/restore undoes the transform, but the path stays
    // because cairo does not save paths in its state.
    auto glyphPath = [&](cairo_t* t, int i, double dy) {
        cairo_save(t);
        setFace(t, Face::Display, size);
        cairo_translate(t, g[i].x + adv[i] * scale / 2, g[i].y - size * 0.35 + dy);
        cairo_rotate(t, g[i].rot);
        cairo_move_to(t, -adv[i] * scale / 2, size * 0.35);
        cairo_text_path(t, letters[i]);
        cairo_restore(t);
    };
    // The i's dot: a ball resting above the stem.
    cairo_text_extents_t ie;
    cairo_text_extents(cr, letters[4], &ie);
    // The dot is centred over the dotless i's ink (its bearing plus half its width, nudged 3 px
    // right), with its bottom 9 px above the glyph's top.
    double dotR = size * 0.12, dotX = g[4].x + ie.x_bearing + ie.width / 2 + 3, dotY = g[4].y - ie.height - dotR - 9;
    // Builds all six letters and the dot as one path; `grow` enlarges only the dot, by 0.6 of its
    // value, because the letters get their thickness from the stroke width.
    auto wordPath = [&](cairo_t* t, double grow) {
        for (int i = 0; i < 6; ++i) glyphPath(t, i, 0);
        cairo_new_sub_path(t);
        cairo_arc(t, dotX, dotY, dotR + grow * 0.6, 0, 2 * M_PI);
    };
    Rgb ink = hex(pal::kInk);
    // The shadow uses a 30-wide stroke, a little fatter than the 28-wide indigo rim drawn over it.
    softShadow(cr, c.w, c.h, [&](cairo_t* t) {
        wordPath(t, 14);
        cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(t, 30);
        cairo_stroke_preserve(t);
    }, 0, 10, 10, 0.55, hex(0x0C0628));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Chunky sticker outline: indigo outside, white inside.
    wordPath(cr, 14);
    setRgb(cr, ink);
    cairo_set_line_width(cr, 28);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    wordPath(cr, 7);
    setRgb(cr, {1, 1, 1});
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        Rgb col = hex(pal::kBalls[colours[i]].ball);
        glyphPath(cr, i, 0);
        // The gradient is set in canvas coordinates, running from 0.75 size above the baseline
        // down to the baseline, so every letter uses the same band whatever its stagger.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, base - size * 0.75, 0, base);
        Rgb top = lighten(col, 0.3), bottom = darken(col, 0.15);
        cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        // Gloss across the upper half of each letter.
        cairo_save(cr);
        // Clips to the letter path kept by fill_preserve, then whitens everything from the canvas
        // top down to 0.42 size above that letter's y.
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, c.w, g[i].y - size * 0.42);
        setRgb(cr, {1, 1, 1}, 0.22);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The pink dot is drawn last so it sits over the outline layers.
    ball(cr, dotX, dotY, dotR + 1, hex(pal::kBalls[1].ball));
    // A little trail of balls bouncing off the x.
    ball(cr, c.w - 36, 66, 16, hex(pal::kBalls[8].ball));
    ball(cr, c.w - 62, 30, 11, hex(pal::kBalls[5].ball));
}

}  // namespace

// Draws the logo once on a 700×260 canvas; the cache takes its own reference to the surface, so it
// does not depend on how long the Canvas lives, and callers only borrow it.
cairo_surface_t* logoSurface() {
    if (!gLogo) {
        Canvas c(700, 260);
        drawLogo(c);
        // Flushing finishes pending drawing before the surface is used as a paint source.
        cairo_surface_flush(c.surface);
        gLogo = cairo_surface_reference(c.surface);
    }
    return gLogo;
}

// Paints the cached logo with its top-left at (x, y); scale 0.5 covers 350×130, and the best
// filter keeps the scaled result smooth.
void logo(cairo_t* cr, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, logoSurface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A pill-shaped upright bar: dark edges and a bright band a quarter of the way across give a metal
// look, and the outline is 6% of the width but never thinner than 1 px.
void barrierMini(cairo_t* cr, double x, double top, double bottom, double w) {
    roundedRect(cr, x, top, w, bottom - top, w / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.37, 0.35, 0.58);
    cairo_pattern_add_color_stop_rgb(g, 0.25, 0.97, 0.96, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.77, 0.76, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.37, 0.35, 0.58);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 0.17, 0.14, 0.38);
    cairo_set_line_width(cr, std::max(1.0, w * 0.06));
    cairo_stroke(cr);
}

// Needs at least two colours, because stray colours are picked modulo n-1, and a non-empty
// gapCentres when n > 1. Zones, ball shadows and balls, walls, and gloss are drawn in that order
// inside a clip to the rectangle.
void playfieldScene(cairo_t* cr, double x, double y, double w, double h, const std::vector<int>& colours,
                    const std::vector<double>& gapCentres, double gap, unsigned seed, int ballsPerZone) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    int n = int(colours.size());
    double zw = w / n, wallW = std::max(8.0, w * 0.026);
    for (int i = 0; i < n; ++i) {
        Rgb z = hex(pal::kBalls[colours[i]].zone);
        // Each zone is one pixel wider than its share, so neighbouring fills overlap and leave no
        // hairline seams.
        cairo_rectangle(cr, x + i * zw, y, zw + 1, h);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
        Rgb t = lighten(z, 0.1), b = darken(z, 0.12);
        cairo_pattern_add_color_stop_rgb(g, 0, t.r, t.g, t.b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // A fixed seed gives the same ball layout on every run.
    Rng rng(seed);
    double br = std::max(7.0, h * 0.036);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < ballsPerZone; ++k) {
            // Mostly strays still looking for home, so the scene shows the puzzle.
            int col = colours[(i + 1 + rng.next() % (n - 1)) % n];
            if (rng.next() % 3 == 0) col = colours[i];
            // Keeps the ball inside its zone, clear of the walls on both sides.
            double bx = x + i * zw + rng.uniform(br + wallW, zw - br - wallW);
            double by = y + rng.uniform(br * 2, h - br * 2);
            cairo_save(cr);
            // The shadow is an ellipse flattened to 0.6 height and offset 2 px right and 0.6 of a
            // radius down; restore drops the transform but keeps the arc path for the fill.
            cairo_translate(cr, bx + 2, by + br * 0.6);
            cairo_scale(cr, 1, 0.6);
            cairo_arc(cr, 0, 0, br, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_set_source_rgba(cr, 0, 0, 0.1, 0.18);
            cairo_fill(cr);
            ball(cr, bx, by, br, hex(pal::kBalls[col].ball));
        }
    for (int i = 1; i < n; ++i) {
        // Each wall is centred on a zone boundary. Gap centres are fractions of the height, reused
        // in a cycle when there are fewer of them than walls.
        double wx = x + i * zw - wallW / 2, gc = y + gapCentres[(i - 1) % gapCentres.size()] * h;
        // The upper and lower pieces reach wallW past the field's edges, so their rounded outer
        // ends fall outside the clip.
        barrierMini(cr, wx, y - wallW, gc - gap / 2, wallW);
        barrierMini(cr, wx, gc + gap / 2, y + h + wallW, wallW);
    }
    // Gloss over the whole field.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.14);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}
