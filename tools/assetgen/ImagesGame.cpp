// In-game pictures: balls, barriers, the stage frame, footer and timer.
#include <cmath>
#include <utility>

#include "Output.h"
#include "Palette.h"

namespace {

// All stops share one alpha. The context keeps its own reference to the pattern, so releasing it
// here still leaves it as the source for the caller's next fill or paint.
void linear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<std::pair<double, Rgb>> stops,
            double alpha = 1.0) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, alpha);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Steel-lavender metal used by the barriers and their sockets.
const Rgb kMetalDark = hex(0x5E5A93), kMetalMid = hex(0xC4C3EA), kMetalLight = hex(0xF7F6FF), kMetalEdge = hex(0x2C2460);

// Draws a 20-pixel-wide vertical bar of height h from the canvas origin, in layers: dark edge,
// sideways metal gradient, groove, collars and end highlights. Every metal colour goes through m,
// so tintAmount 0 leaves plain metal and 0.35 pulls each shade 35% towards tint.
void barrier(cairo_t* cr, double h, Rgb tint, double tintAmount) {
    auto m = [&](Rgb c) { return mix(c, tint, tintAmount); };
    roundedRect(cr, 0.5, 0.5, 19, h - 1, 9);
    setRgb(cr, kMetalEdge);
    cairo_fill(cr);
    roundedRect(cr, 1.5, 1.5, 17, h - 3, 8);
    linear(cr, 1.5, 0, 18.5, 0,
           {{0, m(kMetalDark)}, {0.22, m(kMetalLight)}, {0.45, m(kMetalMid)}, {0.8, m(darken(kMetalMid, 0.2))}, {1, m(kMetalDark)}});
    cairo_fill(cr);
    // A recessed groove down the middle and collars near both ends, so a
    // barrier cut by its gap still shows a finished end.
    cairo_rectangle(cr, 9, 22, 2, h - 44);
    // The groove runs from y 22 to h − 22; at h 60 it is 16 pixels long.
    setRgb(cr, darken(m(kMetalMid), 0.35), 0.6);
    cairo_fill(cr);
    cairo_rectangle(cr, 11, 22, 1, h - 44);
    setRgb(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
    // Collars 4 pixels tall at y 12 and h − 16, darker at their top edge.
    for (double y : {12.0, h - 16.0}) {
        roundedRect(cr, 1.5, y, 17, 4, 1.5);
        linear(cr, 0, y, 0, y + 4, {{0, darken(m(kMetalMid), 0.45)}, {1, darken(m(kMetalMid), 0.15)}});
        cairo_fill(cr);
    }
    // Rounded ends catch the light.
    for (double y : {4.0, h - 7.0}) {
        roundedRect(cr, 5, y, 8, 3, 1.5);
        setRgb(cr, {1, 1, 1}, 0.7);
        cairo_fill(cr);
    }
}

// Each picture has its own scope, so its surface is freed as soon as the PNG is written.
void walls(Output& out) {
    {
        Canvas c(20, 768);
        barrier(c.cr, 768, {1, 1, 1}, 0);
        out.png("images/wall.png", c);
    }
    {
        Canvas c(20, 768);
        // The shadow shape is narrower than the bar (x 3 to 17) with no offset, so the blur
        // spreads evenly on both sides.
        softShadow(c.cr, 20, 768, [](cairo_t* t) { roundedRect(t, 3, 3, 14, 762, 7); }, 0, 0, 4, 0.6);
        out.png("images/wall_shadow.png", c);
    }
    {
        Canvas c(20, 768);
        // The same bar pulled 35% towards gold.
        barrier(c.cr, 768, hex(pal::kGold), 0.35);
        out.png("images/wall_highlight.png", c);
    }
    {
        // Collar where a barrier leaves the top rail of the frame.
        Canvas c(28, 14);
        roundedRect(c.cr, 0.5, 0.5, 27, 13, 4);
        setRgb(c.cr, kMetalEdge);
        cairo_fill(c.cr);
        roundedRect(c.cr, 1.5, 1.5, 25, 11, 3);
        linear(c.cr, 0, 1.5, 0, 12.5, {{0, kMetalLight}, {0.5, kMetalMid}, {1, kMetalDark}});
        cairo_fill(c.cr);
        for (double x : {5.0, 23.0}) {
            cairo_arc(c.cr, x, 7, 1.6, 0, 2 * M_PI);
            setRgb(c.cr, kMetalEdge, 0.8);
            cairo_fill(c.cr);
        }
        out.png("images/wallHoleTop.png", c);
    }
    {
        // Socket in the floor rail that the barrier slides into.
        Canvas c(30, 30);
        // The socket is an arch, flat at the bottom, filled in the edge colour first. The gradient
        // is then clipped to the same arch and painted inset by about 1 pixel, which leaves a dark
        // rim. fill_preserve keeps the path for the clip.
        cairo_t* cr = c.cr;
        cairo_move_to(cr, 0.5, 29.5);
        cairo_line_to(cr, 0.5, 14);
        cairo_curve_to(cr, 0.5, 4, 6, 2.5, 15, 2.5);
        cairo_curve_to(cr, 24, 2.5, 29.5, 4, 29.5, 14);
        cairo_line_to(cr, 29.5, 29.5);
        cairo_close_path(cr);
        setRgb(cr, kMetalEdge);
        cairo_fill_preserve(cr);
        // The source is set before cairo_save, so restore hands back this gradient rather than an
        // earlier source.
        linear(cr, 0, 3, 0, 30, {{0, kMetalLight}, {0.35, kMetalMid}, {1, kMetalDark}}, 0.95);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, 1.5, 3.5, 27, 26);
        cairo_fill(cr);
        cairo_restore(cr);
        roundedRect(cr, 4, 9, 22, 5, 2.5);  // the slot
        setRgb(cr, kMetalEdge, 0.85);
        cairo_fill(cr);
        roundedRect(cr, 5, 13, 20, 1.5, 0.7);
        setRgb(cr, {1, 1, 1}, 0.6);
        cairo_fill(cr);
        out.png("images/wallHoleBottom.png", c);
    }
}

void balls(Output& out) {
    // One 32×32 sprite for each entry in pal::kBalls, named after it; radius 15.6 at 16, 16 leaves
    // a 0.4-pixel margin.
    for (auto& b : pal::kBalls) {
        Canvas c(32, 32);
        ball(c.cr, 16, 16, 15.6, hex(b.ball));
        out.png(std::string("images/ball_") + b.name + ".png", c);
    }
    Canvas c(32, 32);
    cairo_save(c.cr);
    // Moving the centre 2 pixels down and scaling y by 0.72 turns the radius-15 circle into an
    // ellipse 30 wide and 21.6 tall. Its alpha falls from 0.55 at the centre to 0.35 at 60% and 0
    // at the rim.
    cairo_translate(c.cr, 16, 18);
    cairo_scale(c.cr, 1.0, 0.72);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 15);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.02, 0.12, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.05, 0.02, 0.12, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.02, 0.12, 0);
    cairo_set_source(c.cr, g);
    cairo_arc(c.cr, 0, 0, 15, 0, 2 * M_PI);
    cairo_fill(c.cr);
    cairo_pattern_destroy(g);
    cairo_restore(c.cr);
    out.png("images/ball_shadow.png", c);
}

// Everything is drawn over the whole canvas first: background, footer band, bezel shadow, metal
// rim and the dark rectangle from 29 to 995 × 29 to 679. The play area is cleared last, so the
// order of these steps matters.
void frame(Output& out) {
    Canvas c(1024, 768);
    cairo_t* cr = c.cr;
    linear(cr, 0, 0, 0, 768, {{0, hex(0x3D2D8C)}, {0.85, hex(0x2A1D6A)}, {1, hex(0x1E1450)}});
    cairo_paint(cr);
    // Outer bevel.
    roundedRect(cr, 3.5, 3.5, 1017, 761, 22);
    setRgb(cr, {1, 1, 1}, 0.18);
    cairo_set_line_width(cr, 2);
    // A stroke on a half-pixel inset with width 2 straddles two pixel rows, so the bevel is a
    // 2-pixel line.
    cairo_stroke(cr);
    // Footer: a richer, darker band for the footer bar and the timer.
    cairo_rectangle(cr, 0, 690, 1024, 78);
    linear(cr, 0, 690, 0, 768, {{0, hex(0x1D1350)}, {1, hex(0x120B36)}});
    cairo_fill(cr);
    cairo_rectangle(cr, 24, 690, 976, 1);
    setRgb(cr, {1, 1, 1}, 0.08);
    cairo_fill(cr);
    // Soft shadow the bezel throws onto its surroundings, then the metal rim.
    softShadow(cr, 1024, 768, [](cairo_t* t) { roundedRect(t, 20, 20, 984, 670, 14); }, 0, 2, 8, 0.5, hex(0x0A0525));
    roundedRect(cr, 21, 21, 982, 666, 13);
    linear(cr, 0, 21, 0, 687, {{0, kMetalLight}, {0.5, kMetalMid}, {1, kMetalDark}});
    cairo_fill(cr);
    roundedRect(cr, 21.5, 21.5, 981, 665, 12.5);
    setRgb(cr, kMetalEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 29, 29, 966, 650);
    setRgb(cr, kMetalEdge);
    cairo_fill(cr);
    // Rivets in the bezel corners.
    for (auto [x, y] : {std::pair{12.0, 12.0}, {1012.0, 12.0}, {12.0, 676.0}, {1012.0, 676.0}}) {
        // Each rivet gets a dark disc 1 pixel lower as its drop shadow, then a diagonal metal
        // gradient on top.
        cairo_arc(cr, x, y + 1, 4.5, 0, 2 * M_PI);
        setRgb(cr, hex(0x0A0525), 0.5);
        cairo_fill(cr);
        cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
        linear(cr, x - 4, y - 4, x + 4, y + 4, {{0, kMetalLight}, {1, kMetalDark}});
        cairo_fill(cr);
    }
    // The play area itself stays fully transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 30, 30, 964, 648);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    out.png("images/frame.png", c);
}

void overlays(Output& out) {
    // gloss clips to the same play rectangle that frame leaves clear. It paints a white fade over
    // the top 300 pixels, then a vignette that darkens from 250 to 720 pixels out from (512, 354),
    // up to alpha 0.18. The clip is never lifted, so every caller here draws gloss last on its
    // canvas.
    auto gloss = [](Canvas& c) {
        cairo_t* cr = c.cr;
        cairo_rectangle(cr, 30, 30, 964, 648);
        cairo_clip(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 30, 0, 330);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.13);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        g = cairo_pattern_create_radial(512, 354, 250, 512, 354, 720);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.02, 0.15, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.02, 0.15, 0.18);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // One faint diagonal light streak with soft edges.
        softShadow(cr, c.w, c.h, [](cairo_t* t) {
            cairo_move_to(t, 190, 30);
            cairo_line_to(t, 320, 30);
            cairo_line_to(t, 110, 678);
            cairo_line_to(t, -20, 678);
            cairo_close_path(t);
        }, 0, 0, 24, 0.05, {1, 1, 1});
    };
    // Each barrier at centre x casts a 28-wide shadow moved 6 pixels right, blur 12, alpha 0.22.
    // Callers draw it before gloss so the gloss lies over it.
    auto wallShade = [](Canvas& c, std::initializer_list<double> xs) {
        for (double x : xs)
            softShadow(c.cr, c.w, c.h, [x](cairo_t* t) { cairo_rectangle(t, x - 14, 30, 28, 648); }, 6, 0, 12, 0.22);
    };
    {
        Canvas c(1024, 768);
        gloss(c);
        out.png("images/overlayDemo.png", c);
    }
    {
        Canvas c(1024, 768);
        wallShade(c, {512});
        gloss(c);
        out.png("images/overlay1wall.png", c);
    }
    {
        Canvas c(1024, 768);
        wallShade(c, {351, 673});
        gloss(c);
        out.png("images/overlay2wall.png", c);
    }
    auto split = [&](const char* id, std::initializer_list<int> colours) {
        Canvas c(1024, 768);
        // The width is split into n equal columns, each drawn 1 pixel wider so antialiased seams
        // leave no gap; with n 2, columns start at 0 and 512 and are 513 wide. Each value in
        // colours indexes pal::kBalls.
        int n = int(colours.size()), i = 0;
        for (int k : colours) {
            Rgb z = hex(pal::kBalls[k].zone);
            cairo_rectangle(c.cr, 1024.0 * i / n, 0, 1024.0 / n + 1, 768);
            linear(c.cr, 0, 0, 0, 768, {{0, lighten(z, 0.08)}, {1, darken(z, 0.12)}});
            cairo_fill(c.cr);
            ++i;
        }
        gloss(c);
        out.png(id, c);
    };
    split("images/bg_split2_01.png", {0, 7});
    split("images/bg_split3_01.png", {2, 3, 8});
    {
        Canvas c(64, 64);
        // Rotates −45° about (32, 32) and moves back by half the 20×60 bar, so the bar is centred
        // on the canvas.
        auto place = [](cairo_t* t) {
            cairo_translate(t, 32, 32);
            cairo_rotate(t, -M_PI / 4);
            cairo_translate(t, -10, -30);
        };
        // The shadow lambda calls place again because softShadow's temporary context starts
        // untransformed. The offset (1, 2) is in device pixels.
        softShadow(c.cr, 64, 64, [&](cairo_t* t) { place(t); roundedRect(t, 0, 0, 20, 60, 9); }, 1, 2, 3, 0.4);
        place(c.cr);
        // At height 60 the barrier's groove is 16 pixels long, and the bat is tinted 25% towards
        // sky.
        barrier(c.cr, 60, hex(pal::kSky), 0.25);
        out.png("images/bat.png", c);
    }
}

void roundIconButton(Canvas& c, Rgb base, int icon) {
    cairo_t* cr = c.cr;
    // For a 48-pixel canvas: r 22.5, cx 24, cy 23.5.
    double r = c.w / 2.0 - 1.5, cx = c.w / 2.0, cy = c.h / 2.0 - 0.5;
    // A darker disc 1.5 pixels lower shows under the face as its base.
    cairo_arc(cr, cx, cy + 1.5, r, 0, 2 * M_PI);
    setRgb(cr, darken(base, 0.45));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    linear(cr, 0, cy - r, 0, cy + r, {{0, lighten(base, 0.3)}, {0.55, base}, {1, darken(base, 0.15)}});
    cairo_fill_preserve(cr);
    setRgb(cr, darken(base, 0.4));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The highlight ellipse is a unit circle built under the scale. The path keeps its shape after
    // restore, so the fill uses the unscaled gradient from the top of the face to the centre.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.45);
    cairo_scale(cr, r * 0.72, r * 0.42);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    double s = c.w * 0.55;
    Rgb white{1, 1, 1};
    cairo_save(cr);
    // The icon is drawn once into a group 1 pixel lower and painted at 50% alpha as a shadow, then
    // drawn again in white on top. icon 0 is the house, 1 retry, 2 play, moved right by 5% of s;
    // any other value draws no icon.
    cairo_translate(cr, 0, 1);
    cairo_push_group(cr);
    if (icon == 0) iconHouse(cr, cx, cy, s, darken(base, 0.5));
    if (icon == 1) iconRetry(cr, cx, cy, s, darken(base, 0.5));
    if (icon == 2) iconPlay(cr, cx + s * 0.05, cy, s, darken(base, 0.5));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.5);
    cairo_restore(cr);
    if (icon == 0) iconHouse(cr, cx, cy, s, white);
    if (icon == 1) iconRetry(cr, cx, cy, s, white);
    if (icon == 2) iconPlay(cr, cx + s * 0.05, cy, s, white);
}

void footer(Output& out) {
    {
        Canvas c(992, 56);
        cairo_t* cr = c.cr;
        roundedRect(cr, 0.5, 0.5, 991, 55, 18);
        linear(cr, 0, 0, 0, 56, {{0, hex(0x0E0828)}, {1, hex(0x1C1248)}});
        cairo_fill(cr);
        // Inner shadow along the top edge: the bar reads as cut into the footer.
        cairo_save(cr);
        roundedRect(cr, 0.5, 0.5, 991, 55, 18);
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        softShadow(cr, 992, 56, [](cairo_t* t) {
            cairo_set_fill_rule(t, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_rectangle(t, -20, -20, 1032, 96);
            roundedRect(t, 0.5, 3.5, 991, 60, 18);
        }, 0, 0, 5, 0.8);
        cairo_restore(cr);
        roundedRect(cr, 1, 1, 990, 54, 17.5);
        // The rim stroke goes from dark at alpha 0.6 at the top, to clear at 60%, to faint white
        // at the bottom.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 56);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.22);
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
        out.png("images/footerInner.png", c);
    }
    {
        Canvas c(48, 48);
        roundIconButton(c, hex(pal::kSky), 0);
        out.png("images/button_home.png", c);
    }
    {
        Canvas c(48, 48);
        roundIconButton(c, hex(pal::kOrange), 1);
        out.png("images/button_retryFooter.png", c);
        // The same PNG is saved again under a second name.
        out.duplicate("images/button_retryFooter.png", "images/button_retryFooter - Copy.png");
    }
}

// The even-odd fill of the outer pill with the window pill inside leaves the window transparent,
// and the stroke outlines both. WINDING is set back so the later shapes fill normally.
void timerFrame(Canvas& c, double wx, double wy, double ww, double wh) {
    cairo_t* cr = c.cr;
    double h = c.h, r = h / 2;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 0.5, 0.5, c.w - 1, h - 1, r);
    roundedRect(cr, wx, wy, ww, wh, wh / 2);
    linear(cr, 0, 0, 0, h, {{0, kMetalLight}, {0.5, kMetalMid}, {1, kMetalDark}});
    cairo_fill_preserve(cr);
    setRgb(cr, kMetalEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Dark lip around the window plus a thin shade inside its top edge for depth.
    roundedRect(cr, wx - 1.5, wy - 1.5, ww + 3, wh + 3, wh / 2 + 1.5);
    setRgb(cr, kMetalEdge);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRect(cr, wx, wy, ww, wh, wh / 2);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, wy, 0, wy + 5);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.02, 0.15, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.02, 0.15, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // Clock badge in the left cap.
    double cx = wx / 2 + 1, cy = h / 2, cr0 = std::min(wx / 2 - 4, h * 0.26);
    cairo_arc(cr, cx, cy, cr0, 0, 2 * M_PI);
    setRgb(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    setRgb(cr, kMetalEdge);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    // One hand points up at 0.62 of the radius; the other points right and slightly down at 0.45.
    cairo_line_to(cr, cx, cy - cr0 * 0.62);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + cr0 * 0.45, cy + cr0 * 0.1);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void timer(Output& out) {
    {
        Canvas c(440, 44);
        // The 400×24 window at (30, 10) is the size of timerBar.png.
        timerFrame(c, 30, 10, 400, 24);
        out.png("images/timerMaskSmall.png", c);
    }
    {
        Canvas c(600, 60);
        timerFrame(c, 44, 14, 540, 32);
        out.png("images/timerMask.png", c);
    }
    {
        Canvas c(400, 24);
        cairo_t* cr = c.cr;
        linear(cr, 0, 0, 400, 0, {{0, hex(0xFF4D5E)}, {0.3, hex(0xFFB52E)}, {0.6, hex(0xC8EE3C)}, {1, hex(0x3FDC7A)}});
        cairo_paint(cr);
        // Candy stripes.
        for (int x = -24; x < 424; x += 24) {
            cairo_move_to(cr, x, 24);
            cairo_line_to(cr, x + 10, 24);
            cairo_line_to(cr, x + 22, 0);
            cairo_line_to(cr, x + 12, 0);
            cairo_close_path(cr);
        }
        setRgb(cr, {1, 1, 1}, 0.12);
        cairo_fill(cr);
        // White gloss over the top half, a sharp change between 0.45 and 0.5, then darkening
        // towards the bottom.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 24);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.1);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.22);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        out.png("images/timerBar.png", c);
    }
}

}  // namespace

// Each step builds and writes its own pictures; none reads what another has drawn.
void drawGamePictures(Output& out) {
    balls(out);
    walls(out);
    frame(out);
    overlays(out);
    footer(out);
    timer(out);
}
