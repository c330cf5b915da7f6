// Promotional artworks (store pages and the like): the logo, a tagline and a
// tablet showing a level in progress.
#include <cmath>

#include "Output.h"
#include "Palette.h"

namespace {

void tablet(Canvas& c, double x, double y, double w, double h, const std::vector<int>& colours,
            const std::vector<double>& gaps, unsigned seed) {
    // The tablet is drawn in layers: shadow, a dark vertical gradient body with radius 34, a 2 px
    // white rim inset 1.5, then the screen inset by m = 22 with radius 12.
    cairo_t* cr = c.cr;
    softShadow(cr, c.w, c.h, [&](cairo_t* t) { roundedRect(t, x, y, w, h, 34); }, 0, 14, 16, 0.6, hex(0x0A0525));
    roundedRect(cr, x, y, w, h, 34);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.2, 0.33);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.09, 0.08, 0.16);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 33);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    double m = 22;
    cairo_save(cr);
    roundedRect(cr, x + m, y + m, w - 2 * m, h - 2 * m, 12);
    cairo_clip(cr);
    // For the wide layout (h 480) the seventh argument is 436 · 0.28 ≈ 122.
    playfieldScene(cr, x + m, y + m, w - 2 * m, h - 2 * m, colours, gaps, (h - 2 * m) * 0.28, seed, 4);
    // Screen glare.
    cairo_move_to(cr, x + w * 0.55, y);
    cairo_line_to(cr, x + w * 0.75, y);
    cairo_line_to(cr, x + w * 0.45, y + h);
    cairo_line_to(cr, x + w * 0.25, y + h);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Outline and shadow drop scale with size, at 7% and 9%: size 40 gives 2.8 and 3.6, size 44 gives
// 3.08 and 3.96.
TextStyle tagStyle(double size) {
    TextStyle st;
    st.face = Face::Display;
    st.size = size;
    st.fill = {1, 1, 1};
    st.fillBottom = hex(0xE6DCFF);
    st.outline = size * 0.07;
    st.outlineColour = hex(pal::kInk);
    st.shadowDy = size * 0.09;
    st.shadowColour = hex(0x0C0628);
    st.shadowAlpha = 0.6;
    return st;
}

}  // namespace

void drawPromoPictures(Output& out) {
    struct Art {
        const char* line1;
        const char* line2;
        std::vector<int> colours;
        std::vector<double> gaps;
        uint32_t top, bottom;
    };
    // Each art lists one more colour index than gaps (2/1, 3/2, 4/3, 3/2, 2/1, 4/3). The colour
    // indices are passed on to playfieldScene.
    const Art arts[6] = {
        {"Guide every ball", "to its own colour", {0, 7}, {0.45}, 0x3A2A86, 0x1A1248},
        {"39 levels of", "colourful puzzles", {2, 5, 9}, {0.3, 0.65}, 0x2D2F8F, 0x141A4A},
        {"Slide the gaps,", "beat the clock", {1, 8, 4, 3}, {0.5, 0.25, 0.7}, 0x5A2A86, 0x24124A},
        {"Easy to start,", "tricky to master", {6, 0, 7}, {0.6, 0.35}, 0x1F4A7A, 0x0E1E40},
        {"Earn all", "three stars", {3, 9}, {0.4}, 0x6A2F7E, 0x2A1240},
        {"Relax, sort,", "smile", {7, 2, 5, 1}, {0.3, 0.6, 0.45}, 0x2A5A8A, 0x122848},
    };
    for (int i = 0; i < 6; ++i) {
        const Art& a = arts[i];
        Canvas c(1024, 768);
        backdrop(c, a.top, a.bottom, 100 + i, 22);
        // Even arts put the rays at x 264, with the logo on top, a one-line tagline and a wide
        // tablet below. Odd arts put the rays at 760, with logo, two lines and stars on the left
        // and a tall tablet on the right.
        rays(c.cr, i % 2 ? 760 : 264, 230, 600, 16, {1, 1, 1}, 0.07);
        if (i % 2 == 0) {
            logo(c.cr, 262, 6, 0.7);
            text(c.cr, std::string(a.line1) + " " + a.line2, 512, 214, tagStyle(40));
            tablet(c, 132, 262, 760, 480, a.colours, a.gaps, 40 + i);
        } else {
            logo(c.cr, 14, 120, 0.62);
            text(c.cr, a.line1, 231, 330, tagStyle(44));
            text(c.cr, a.line2, 231, 388, tagStyle(44));
            // The stars sit at x 161, 231 and 301, centred under the two lines at 231, with the
            // middle one larger.
            for (int k = 0; k < 3; ++k) goldStar(c.cr, 161 + k * 70, 470, k == 1 ? 30 : 25);
            tablet(c, 452, 130, 540, 508, a.colours, a.gaps, 40 + i);
        }
        // Files are numbered 1 to 6 from i + 1 and written as JPEG.
        out.jpg("images/BuildArtwork_visual" + std::to_string(i + 1) + ".jpg", c);
    }
}
