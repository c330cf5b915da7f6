// The recurring game motifs shared by all screens.
#include <cmath>

#include "Draw.h"
#include "Palette.h"

// Builds a radial gradient from the given stops, all at one alpha, and makes it the current
// source. Destroying the pattern right away is fine because cairo_set_source keeps its own
// reference, so callers only need to add a path and fill.
static void radial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                   std::initializer_list<std::pair<double, Rgb>> stops, double alpha = 1.0) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1);
    for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, alpha);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Works like radial but along the line from (x0, y0) to (x1, y1). Callers pass equal x values for
// a vertical gradient and equal y values for a horizontal one.
static void linear(cairo_t* cr, double x0, double y0, double x1, double y1,
                   std::initializer_list<std::pair<double, Rgb>> stops, double alpha = 1.0) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, alpha);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Paints a ball in layers from the outside in: a translucent white halo of radius r, a dark ring,
// the shaded body, a bounce light and a highlight. The whole drawing sits between save and
// restore, so the caller's source and matrix survive.
void ball(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    cairo_save(cr);
    // The rim scales with the ball but never drops below one pixel. For r = 40 it is 2.8, the dark
    // ring starts at 37.2 and the body radius br is 40 - 1.9 * 2.8 = 34.68, so the dark ring shows
    // 0.9 rim wide.
    double rim = std::max(1.0, r * 0.07);
    // A light halo ring keeps the ball readable even on a zone of the same hue.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setRgb(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - rim, 0, 2 * M_PI);
    setRgb(cr, darken(base, 0.45));
    cairo_fill(cr);
    double br = r - rim * 1.9;
    cairo_arc(cr, cx, cy, br, 0, 2 * M_PI);
    // The gradient's focus sits up and to the left of centre, and its outer circle reaches 1.25
    // br. The lightest tint lands where the highlight goes, and the darkest stop falls partly
    // outside the body.
    radial(cr, cx - br * 0.35, cy - br * 0.4, 0, cx - br * 0.1, cy - br * 0.1, br * 1.25,
           {{0, lighten(base, 0.55)}, {0.35, lighten(base, 0.1)}, {0.75, base}, {1, darken(base, 0.35)}});
    cairo_fill(cr);
    // Bounce light along the lower edge.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, br, 0, 2 * M_PI);
    // Clipping to the body keeps the lower disk and its glow from spilling onto the rim.
    cairo_clip(cr);
    cairo_arc(cr, cx, cy + br * 0.55, br * 0.75, 0, 2 * M_PI);
    // The glow is centred just below the body's bottom edge and fades to transparent over 0.8 br,
    // so only a soft crescent along the lower edge lights up.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy + br * 1.05, 0, cx, cy + br * 1.05, br * 0.8);
    Rgb lb = lighten(base, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, lb.r, lb.g, lb.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, lb.r, lb.g, lb.b, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // Glossy highlight.
    cairo_save(cr);
    // The ellipse is built as a unit circle under a translated, rotated and scaled matrix.
    // Restoring the matrix before filling keeps the ellipse path, since cairo stores paths in
    // device space, while the gradient below is defined in unscaled coordinates.
    cairo_translate(cr, cx - br * 0.32, cy - br * 0.45);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, br * 0.5, br * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    g = cairo_pattern_create_radial(cx - br * 0.32, cy - br * 0.45, 0, cx - br * 0.32, cy - br * 0.45, br * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Draws a filled star with a darker, slightly lower underside, a vertical gold gradient, a shaded
// lower-right bevel and a soft highlight.
void goldStar(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Thick darker edge underneath gives the star a chunky, pressed-coin feel.
    starPath(cr, cx, cy + r * 0.06, r, r * 0.5, 0.35);
    setRgb(cr, hex(0xB35A00));
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    starPath(cr, cx, cy, r, r * 0.5, 0.35);
    linear(cr, 0, cy - r, 0, cy + r, {{0, hex(0xFFF3A0)}, {0.45, hex(0xFFD23A)}, {1, hex(0xF39A12)}});
    cairo_fill_preserve(cr);
    // fill_preserve keeps the star path so it can become the clip; everything after it, up to the
    // restore, stays inside the star.
    cairo_clip(cr);
    // Bevel: the lower right half slightly darker.
    cairo_move_to(cr, cx - r * 2, cy + r * 2);
    cairo_line_to(cr, cx + r * 2, cy - r * 2 + r * 1.6);
    cairo_line_to(cr, cx + r * 2, cy + r * 2);
    cairo_close_path(cr);
    setRgb(cr, hex(0xE07C00), 0.25);
    cairo_fill(cr);
    cairo_arc(cr, cx - r * 0.2, cy - r * 0.35, r * 0.45, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.4, 0, cx - r * 0.2, cy - r * 0.4, r * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Uses the same starPath arguments as the face of goldStar, so an empty slot and a gold star drawn
// at the same centre and radius cover the same outline.
void emptyStarSlot(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    starPath(cr, cx, cy, r, r * 0.5, 0.35);
    linear(cr, 0, cy - r, 0, cy + r, {{0, hex(0x24184F)}, {1, hex(0x3F2E80)}}, 0.55);
    cairo_fill_preserve(cr);
    setRgb(cr, {1, 1, 1}, 0.35);
    // The outline width grows with the star but stays at least 1.5 pixels for small stars.
    cairo_set_line_width(cr, std::max(1.5, r * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The button occupies y to y + h: the face is h - lip tall, and the darker lip shows as a strip of
// height lip below it.
void glossyButton(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base) {
    // For h = 40 the lip is max(3, 2.8) = 3; from h of about 43 upwards it grows as 0.07 h.
    double lip = std::max(3.0, h * 0.07);
    cairo_save(cr);
    // Lip underneath: the button looks pressable.
    roundedRect(cr, x, y + lip, w, h - lip, radius);
    setRgb(cr, darken(base, 0.4));
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - lip, radius);
    linear(cr, 0, y, 0, y + h - lip, {{0, lighten(base, 0.3)}, {0.5, base}, {1, darken(base, 0.12)}});
    cairo_fill_preserve(cr);
    setRgb(cr, darken(base, 0.35), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Upper gloss band.
    double inset = std::max(3.0, radius * 0.25);
    // The gloss band is inset from the face edges and covers 45% of the face height. Its corner
    // radius shrinks with the inset so it follows the face's curve.
    roundedRect(cr, x + inset, y + inset * 0.7, w - 2 * inset, (h - lip) * 0.45, radius - inset * 0.8);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + (h - lip) * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Draws a shadowed glossy button that fills the canvas with a 2-pixel margin at the sides, then
// centres the label on the face above the lip.
void labelButton(Canvas& c, Rgb base, const std::string& label, double size, Face face) {
    softShadow(c.cr, c.w, c.h, [&](cairo_t* t) { roundedRect(t, 3, 3, c.w - 6, c.h - 5, c.h * 0.32); }, 0, 1, 4, 0.45);
    glossyButton(c.cr, 2, 1, c.w - 4, c.h - 4, c.h * 0.3, base);
    // Repeats glossyButton's lip formula for the button height c.h - 4, so the text is centred on
    // the face rather than on the whole button. For c.h = 60 the lip is 3.92 and the text centre
    // is 1 + (56 - 3.92) / 2 = 27.04. Change both together.
    double lip = std::max(3.0, (c.h - 4) * 0.07);
    TextStyle st;
    st.face = face;
    st.size = size;
    st.fill = {1, 1, 1};
    st.outline = size * 0.06;
    st.outlineColour = darken(base, 0.45);
    st.shadowDy = size * 0.07;
    st.shadowColour = darken(base, 0.6);
    st.shadowAlpha = 0.8;
    text(c.cr, label, c.w / 2.0, 1 + (c.h - 4 - lip) / 2.0, st);
}

// The roof is a stroked open chevron; the body below is a filled pentagon whose own peak sits
// inside the roof line.
void iconHouse(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Roof.
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.02);
    cairo_line_to(cr, cx, cy - s * 0.46);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.02);
    setRgb(cr, fill);
    cairo_set_line_width(cr, s * 0.14);
    cairo_stroke(cr);
    // Body with a door cut out.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, cx - s * 0.33, cy - s * 0.1);
    cairo_line_to(cr, cx, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.33, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.33, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.33, cy + s * 0.36);
    cairo_close_path(cr);
    roundedRect(cr, cx - s * 0.09, cy + s * 0.08, s * 0.18, s * 0.3, s * 0.05);
    cairo_fill(cr);
    cairo_restore(cr);
}

void iconRetry(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    cairo_save(cr);
    double r = s * 0.3;
    setRgb(cr, fill);
    cairo_set_line_width(cr, s * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Clockwise arc leaving a gap at the top; the head at its end points into the gap.
    double a0 = -M_PI / 2 + 0.35, a1 = a0 + 2 * M_PI - 1.25;
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_stroke(cr);
    double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
    // (tx, ty) is the unit tangent in the arc's direction at its end, and (nx, ny) is the unit
    // radius. The head's base spans hw on either side of the arc end, pulled back 0.02 s, and its
    // tip lies hl ahead along the tangent.
    double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
    double nx = std::cos(a1), ny = std::sin(a1);   // outwards
    double hw = s * 0.17, hl = s * 0.2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, ex + nx * hw - tx * 0.02 * s, ey + ny * hw - ty * 0.02 * s);
    cairo_line_to(cr, ex + tx * hl, ey + ty * hl);
    cairo_line_to(cr, ex - nx * hw - tx * 0.02 * s, ey - ny * hw - ty * 0.02 * s);
    cairo_close_path(cr);
    // Stroking the filled head with a round join softens its corners.
    cairo_set_line_width(cr, s * 0.04);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The triangle is stroked with round joins and then filled, so the visible shape is the path grown
// by half the line width, with rounded corners.
void iconPlay(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - s * 0.26, cy - s * 0.34);
    cairo_line_to(cr, cx + s * 0.36, cy);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.34);
    cairo_close_path(cr);
    setRgb(cr, fill);
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void iconPadlock(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    // Shackle.
    cairo_set_line_width(cr, s * 0.13);
    // From pi to 2 pi the arc covers the upper half, and the right leg continues from its end. The
    // left leg is a separate subpath, so no line crosses the top of the body.
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.22, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.02);
    cairo_move_to(cr, cx - s * 0.22, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.12);
    // A horizontal gradient across the shackle's width gives the stroke a metallic sheen.
    linear(cr, cx - s * 0.3, 0, cx + s * 0.3, 0, {{0, hex(0xC9CDE0)}, {0.5, hex(0xF4F5FB)}, {1, hex(0x9DA2BC)}});
    cairo_stroke(cr);
    // Body.
    roundedRect(cr, cx - s * 0.36, cy - s * 0.02, s * 0.72, s * 0.5, s * 0.1);
    linear(cr, 0, cy, 0, cy + s * 0.5, {{0, hex(0xFFD65A)}, {1, hex(0xE8930F)}});
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0x9A5200));
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    // Keyhole.
    cairo_arc(cr, cx, cy + s * 0.18, s * 0.07, 0, 2 * M_PI);
    cairo_move_to(cr, cx - s * 0.035, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.035, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.34);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.34);
    cairo_close_path(cr);
    setRgb(cr, hex(0x5A2E00));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Paints the whole canvas in order: a vertical gradient, a soft light from above, blurred bokeh
// circles and a vignette. Each later layer is painted over the earlier ones.
void backdrop(Canvas& c, uint32_t top, uint32_t bottom, unsigned seed, int bokeh) {
    cairo_t* cr = c.cr;
    linear(cr, 0, 0, 0, c.h, {{0, hex(top)}, {1, hex(bottom)}});
    cairo_paint(cr);
    // A broad soft light from above.
    cairo_pattern_t* g = cairo_pattern_create_radial(c.w * 0.5, -c.h * 0.1, 0, c.w * 0.5, -c.h * 0.1, c.h * 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Out-of-focus balls drifting in the distance.
    Rng rng(seed);
    // The circles go onto their own layer so that blurring softens only them, not the gradient
    // beneath.
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.w, c.h);
    cairo_t* t = cairo_create(layer);
    for (int i = 0; i < bokeh; ++i) {
        double r = rng.uniform(8, 46);
        // The colour index is next() % 10, so the palette must hold at least ten ball entries.
        Rgb col = lighten(hex(pal::kBalls[rng.next() % 10].ball), 0.25);
        cairo_arc(t, rng.uniform(0, c.w), rng.uniform(0, c.h), r, 0, 2 * M_PI);
        setRgb(t, col, rng.uniform(0.08, 0.2));
        cairo_fill(t);
    }
    cairo_destroy(t);
    blurSurface(layer, 16);
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(layer);
    // Vignette.
    g = cairo_pattern_create_radial(c.w / 2.0, c.h / 2.0, c.h * 0.35, c.w / 2.0, c.h / 2.0, c.w * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.02, 0.15, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.02, 0.15, 0.55);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// Draws count wedges into a group, plus a brighter core disk. Each wedge covers 55% of its angular
// slot; for count = 12 a wedge is 0.29 of 0.52 rad. The group is then painted through a radial
// mask that fades from alpha at the centre to zero at radius.
void rays(cairo_t* cr, double cx, double cy, double radius, int count, Rgb colour, double alpha) {
    cairo_save(cr);
    cairo_push_group(cr);
    for (int i = 0; i < count; ++i) {
        double a = i * 2 * M_PI / count, half = M_PI / count * 0.55;
        cairo_move_to(cr, cx, cy);
        // Wedges reach 1.2 radius, so their ends are already faded out by the mask and no hard tip
        // shows.
        cairo_arc(cr, cx, cy, radius * 1.2, a - half, a + half);
        cairo_close_path(cr);
    }
    setRgb(cr, colour);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius * 0.45, 0, 2 * M_PI);
    setRgb(cr, colour, 0.6);
    cairo_fill(cr);
    // cairo_pop_group returns the drawn group as a pattern and restores the target. Used as the
    // source, it supplies the colour while the mask supplies the opacity.
    cairo_pattern_t* content = cairo_pop_group(cr);
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(fade, 0.45, 0, 0, 0, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, content);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_pattern_destroy(content);
    cairo_restore(cr);
}

// Scatters count pieces at random positions in the given rectangle, with random colours and
// angles. About one in three is a small dot; the rest are short rounded strips 5 pixels wide.
void confetti(cairo_t* cr, double x, double y, double w, double h, unsigned seed, int count) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Rgb col = hex(pal::kBalls[rng.next() % 10].ball);
        double px = x + rng.uniform(0, w), py = y + rng.uniform(0, h);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        // Rotating by up to pi is enough, since both shapes look the same turned half a turn.
        cairo_rotate(cr, rng.uniform(0, M_PI));
        if (rng.next() % 3 == 0) {
            cairo_arc(cr, 0, 0, rng.uniform(2.5, 4.5), 0, 2 * M_PI);
        } else {
            double l = rng.uniform(7, 13);
            roundedRect(cr, -l / 2, -2.5, l, 5, 1.5);
        }
        setRgb(cr, col, 0.95);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Draws a panel that fills the canvas inside a 6-pixel margin, raised by 2 pixels. It has a
// shadow, a rim in a darkened band colour, a body 5 pixels inside the rim and, when band is
// positive, a coloured header band.
void popupPanel(Canvas& c, double band, Rgb bandColour) {
    cairo_t* cr = c.cr;
    double m = 6, x = m, y = m - 2, w = c.w - 2 * m, h = c.h - 2 * m, r = 28;
    softShadow(cr, c.w, c.h, [&](cairo_t* t) { roundedRect(t, x, y, w, h, r); }, 0, 3, 6, 0.55, hex(0x120A30));
    // Outer rim in the band colour, then the cream body inside it.
    roundedRect(cr, x, y, w, h, r);
    setRgb(cr, darken(bandColour, 0.25));
    cairo_fill(cr);
    double b = 5;
    roundedRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, r - b);
    linear(cr, 0, y, 0, y + h, {{0, hex(pal::kPanelTop)}, {1, hex(pal::kPanelBottom)}});
    cairo_fill(cr);
    if (band > 0) {
        cairo_save(cr);
        roundedRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, r - b);
        // Clipping to the body gives the band the body's rounded top corners, so the path below
        // can simply start at the canvas corners.
        cairo_clip(cr);
        // Band with a gentle wave along its lower edge.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, c.w, 0);
        cairo_line_to(cr, c.w, band - 6);
        // The lower edge is walked right to left in 65 points as band - 2 + 4 sin(4 pi px / w).
        // That makes two full waves across the width, between band - 6 and band + 2.
        for (int i = 0; i <= 64; ++i) {
            double px = c.w - c.w * i / 64.0;
            cairo_line_to(cr, px, band + 4 * std::sin(px / c.w * 2 * M_PI * 2.0) - 2);
        }
        cairo_close_path(cr);
        linear(cr, 0, 0, 0, band, {{0, lighten(bandColour, 0.25)}, {1, darken(bandColour, 0.08)}});
        cairo_fill(cr);
        // Sheen on the band.
        roundedRect(cr, x + 14, y + 9, w - 28, band * 0.4, 14);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y + 9, 0, y + 9 + band * 0.4);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.3);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
}
