/*
 * Provides the Cairo drawing kit behind the asset generator: colour arithmetic, a canvas that owns
 * its surface and context, lazily loaded FreeType faces, path builders, an in-place blur, centred
 * text and a seeded random source. Fonts are cached in file-level arrays indexed by Face; setFace
 * fills the cache on first use, and shutdownFonts drops the cairo faces and nulls the cache so a
 * later setFace loads them again. softShadow and glow draw a path into a temporary surface, blur
 * it with blurSurface and paint the result in device space. text and textWidth wrap their font
 * changes in save/restore so the caller's context keeps its font.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Palette.h"

// Unpacks 0xRRGGBB into channels from 0 to 1, ignoring bits above 24; 0xFF8000 gives r 1, g
// 128/255 ≈ 0.502, b 0.
Rgb hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
void setRgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The image surface starts fully transparent, so anything not drawn stays clear in the output.
Canvas::Canvas(int width, int height) : w(width), h(height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
}
// Both the context and the surface are released here; a Canvas cannot be copied, so each one is
// destroyed exactly once.
Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// ---------------------------------------------------------------- fonts
namespace {
// Caches indexed by static_cast<int>(Face), so each array needs one slot per Face enumerator,
// three here.
FT_Library gFt = nullptr;
cairo_font_face_t* gFaces[3] = {nullptr, nullptr, nullptr};
FT_Face gFtFaces[3] = {nullptr, nullptr, nullptr};
}  // namespace

// The empty string is reached only for a value outside the enum.
const char* facePath(Face f) {
    switch (f) {
        case Face::Display: return "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";
        case Face::Script: return "/usr/share/fonts/opentype/lobster/lobster.otf";
        case Face::Slab: return "/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Bold.otf";
    }
    return "";
}

void setFace(cairo_t* cr, Face face, double size) {
    int i = static_cast<int>(face);
    if (!gFaces[i]) {
        // The && short-circuits, so FreeType is initialised only while gFt is still null; a
        // nonzero FreeType result means failure and throws.
        if (!gFt && FT_Init_FreeType(&gFt)) throw std::runtime_error("FreeType init failed");
        if (FT_New_Face(gFt, facePath(face), 0, &gFtFaces[i]))
            throw std::runtime_error(std::string("cannot open font ") + facePath(face));
        gFaces[i] = cairo_ft_font_face_create_for_ft_face(gFtFaces[i], 0);
    }
    cairo_set_font_face(cr, gFaces[i]);
    cairo_set_font_size(cr, size);
    // Greyscale antialiasing with hinting and hinted metrics off keeps glyph shapes and extents
    // scaling smoothly with size instead of snapping to the pixel grid. The options object can be
    // destroyed right after the set call, which copies it.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// Only the cairo faces are released; nulling the slots makes the next setFace open the font again.
void shutdownFonts() {
    for (int i = 0; i < 3; ++i) {
        if (gFaces[i]) cairo_font_face_destroy(gFaces[i]);
        gFaces[i] = nullptr;  // the FT_Face is released with the cairo face's last reference at exit
    }
}

// ---------------------------------------------------------------- shapes
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is clamped to half the shorter side so the corner arcs never overlap; w 20, h 10,
    // r 9 becomes r 5, a pill. The new sub-path keeps cairo_arc from drawing a line in from the
    // previous current point.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Builds ten corners at 36° steps from the top (angle −π/2), alternating outer and inner radius.
// Each corner is cut to the points a fraction t/2 along its two edges and bridged by a curve with
// both control points on the corner. Inner corners get half the roundness. With roundness 0, t is
// 0, every curve collapses onto its corner, and the star is sharp; with roundness 1 an outer tip
// is cut at the midpoints of its edges.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double roundness) {
    // Rounded tips: each corner is replaced by a curve through the neighbouring edge points.
    double px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = (i % 2) ? inner : outer;
        px[i] = cx + r * std::cos(a);
        py[i] = cy + r * std::sin(a);
    }
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Neighbour indices wrap around: corner 0 pairs with 9 and 1.
        int p = (i + 9) % 10, n = (i + 1) % 10;
        double t = roundness * ((i % 2) ? 0.5 : 1.0);
        double ax = px[i] + (px[p] - px[i]) * t * 0.5, ay = py[i] + (py[p] - py[i]) * t * 0.5;
        double bx = px[i] + (px[n] - px[i]) * t * 0.5, by = py[i] + (py[n] - py[i]) * t * 0.5;
        if (i == 0) cairo_move_to(cr, ax, ay); else cairo_line_to(cr, ax, ay);
        cairo_curve_to(cr, px[i], py[i], px[i], py[i], bx, by);
    }
    cairo_close_path(cr);
}

// ---------------------------------------------------------------- blur and shadows
void blurSurface(cairo_surface_t* s, int radius) {
    // A radius of 0 or less leaves the surface unchanged.
    if (radius < 1) return;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // The stride is in bytes; dividing by 4 gives pixels per row, since each ARGB32 pixel is one
    // uint32_t.
    int stride = cairo_image_surface_get_stride(s) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    // radius 8 gives r 4, a 9-pixel window, and radius 1 still blurs with r 1.
    int r = std::max(1, radius / 2);  // three passes of r approximate a Gaussian of ~radius
    std::vector<uint32_t> line(std::max(w, h));
    // A sliding box sum per channel, alpha included, over one row (horizontal pass) or column
    // (vertical pass). get and put take the line number k and the position i. The line is copied
    // out first, so the sums read original values while put overwrites the pixels.
    auto pass = [&](int count, int len, auto get, auto put) {
        for (int k = 0; k < count; ++k) {
            for (int i = 0; i < len; ++i) line[i] = get(k, i);
            int sum[4] = {0, 0, 0, 0};
            // The window starts centred on position 0; positions before the start count as zero.
            for (int i = -r; i <= r; ++i)
                if (i >= 0 && i < len)
                    for (int c = 0; c < 4; ++c) sum[c] += (line[i] >> (c * 8)) & 255;
            // The divisor stays 2r+1 even where the window runs past an edge, so the borders fade
            // towards transparent. With r 1, the alpha row 0,255,0 becomes 85,85,85.
            int div = 2 * r + 1;
            for (int i = 0; i < len; ++i) {
                uint32_t v = 0;
                // Adding div/2 before dividing rounds to nearest rather than down.
                for (int c = 0; c < 4; ++c) v |= uint32_t((sum[c] + div / 2) / div) << (c * 8);
                put(k, i, v);
                // The window slides by one: the oldest sample leaves and the next one enters, when
                // it exists.
                int out = i - r, in = i + r + 1;
                for (int c = 0; c < 4; ++c) {
                    if (out >= 0) sum[c] -= (line[out] >> (c * 8)) & 255;
                    if (in < len) sum[c] += (line[in] >> (c * 8)) & 255;
                }
            }
        }
    };
    for (int n = 0; n < 3; ++n) {
        pass(h, w, [&](int y, int x) { return px[y * stride + x]; }, [&](int y, int x, uint32_t v) { px[y * stride + x] = v; });
        pass(w, h, [&](int x, int y) { return px[y * stride + x]; }, [&](int x, int y, uint32_t v) { px[y * stride + x] = v; });
    }
    cairo_surface_mark_dirty(s);
}

// tmp is a fresh context with identity transform, so path works in the canvas's device pixels, not
// cr's current transform. Callers that transform cr have to repeat that transform inside path. w
// and h should match the target canvas, or the shadow is cropped.
void softShadow(cairo_t* cr, int w, int h, const PathFn& path, double dx, double dy, int blur, double alpha, Rgb colour) {
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* t = cairo_create(tmp);
    cairo_translate(t, dx, dy);
    path(t);
    setRgb(t, colour);
    cairo_fill(t);
    cairo_destroy(t);
    blurSurface(tmp, blur);
    cairo_save(cr);
    // With identity, tmp lands at the device origin whatever transform cr holds; save/restore
    // hands back the caller's matrix and source.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, tmp, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(tmp);
}

void glow(cairo_t* cr, int w, int h, const PathFn& path, int blur, double alpha, Rgb colour) {
    softShadow(cr, w, h, path, 0, 0, blur, alpha, colour);
}

// ---------------------------------------------------------------- text
void text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st) {
    cairo_save(cr);
    setFace(cr, st.face, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centre on the capital height, not the ink: descenders ("y", "p") must not lift a label.
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    // The ink box is centred horizontally through its bearing. cap.y_bearing is minus the height
    // of H, so the baseline sits half a cap height below cy; a cap height of 24 puts it at cy +
    // 12.
    double x = cx - (e.x_bearing + e.width / 2), y = cy - cap.y_bearing / 2;
    auto path = [&](double ox, double oy) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + ox, y + oy);
        cairo_text_path(cr, s.c_str());
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The shadow is drawn first, so the outline and fill cover it. When the text is outlined, the
    // shadow is also stroked so it is as wide as the outlined text.
    if (st.shadowDy > 0) {
        path(0, st.shadowDy);
        setRgb(cr, st.shadowColour, st.shadowAlpha);
        if (st.outline > 0) {
            cairo_fill_preserve(cr);
            // The stroke is centred on the glyph edge and the fill covers its inner half, so
            // doubling gives a visible outline of st.outline.
            cairo_set_line_width(cr, st.outline * 2);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }
    path(0, 0);
    if (st.outline > 0) {
        setRgb(cr, st.outlineColour);
        cairo_set_line_width(cr, st.outline * 2);
        cairo_stroke_preserve(cr);
    }
    // The gradient runs over the ink height centred on cy, from fill at the top to fillBottom at
    // the bottom.
    if (st.fillBottom.r >= 0) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - e.height / 2, 0, cy + e.height / 2);
        cairo_pattern_add_color_stop_rgb(g, 0, st.fill.r, st.fill.g, st.fill.b);
        cairo_pattern_add_color_stop_rgb(g, 1, st.fillBottom.r, st.fillBottom.g, st.fillBottom.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        setRgb(cr, st.fill);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

double textWidth(cairo_t* cr, const std::string& s, Face face, double size) {
    cairo_save(cr);
    setFace(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    // This is the ink width from the extents, not the advance, so bearings and trailing spaces do
    // not count.
    return e.width;
}

// ---------------------------------------------------------------- random
uint32_t Rng::next() {
    // A 64-bit xorshift step with shifts 13, 7 and 17; the 32 bits returned are bits 11 to 42 of
    // the new state.
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return uint32_t(s >> 11);
}
// next() % 1000000 is 0 to 999999, so the result lies in [lo, hi) in steps of (hi−lo)/1e6; 250000
// with uniform(0, 10) gives 2.5.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (next() % 1000000) / 1000000.0; }
