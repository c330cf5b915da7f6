// Menu pictures: splash, logo, level chooser, level tiles, long buttons,
// the game-complete screen and its shines, the best-score stamp and the icon.
#include <cmath>
#include <tuple>

#include "Output.h"
#include "Palette.h"

namespace {

// Builds a linear gradient from (x0,y0) to (x1,y1) with every stop at the same alpha and makes it
// the current source. The pattern can be destroyed right away because cairo_set_source keeps its
// own reference, so the caller only has to fill or paint next.
void linear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<std::pair<double, Rgb>> stops,
            double alpha = 1.0) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, alpha);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Places ten balls on a downward-bulging arc. The angle runs from 0.25π to 0.75π in nine equal
// steps, and x = cx − radius·cos(a) sends ball 0 to the left and ball 9 to the right. With cx 512,
// cy 520 and radius 360, ball 0 lands near (257, 523) and ball 4 (a ≈ 85°) near (543, 627), so the
// middle balls sit lowest.
void ballArc(cairo_t* cr, double cx, double cy, double radius, double r) {
    for (int i = 0; i < 10; ++i) {
        double a = M_PI * (0.25 + 0.5 * i / 9.0);
        double bx = cx - radius * std::cos(a), by = cy + radius * std::sin(a) - radius * 0.7;
        // The save/restore wraps only the transform. The ellipse path (radius 0.9r, squashed to
        // half height, shifted 2 right and 0.8r down) keeps its shape when it is filled afterwards
        // in the normal space as the ball's shadow.
        cairo_save(cr);
        cairo_translate(cr, bx + 2, by + r * 0.8);
        cairo_scale(cr, 1, 0.5);
        cairo_arc(cr, 0, 0, r * 0.9, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0, 0, 0.1, 0.3);
        cairo_fill(cr);
        // Ball i takes palette entry i, so this loop reads kBalls[0] through kBalls[9].
        ball(cr, bx, by, r, hex(pal::kBalls[i].ball));
    }
}

void screens(Output& out) {
    {
        Canvas c(700, 260);
        // The logo picture is logoSurface() painted unscaled at the origin of a 700×260 canvas.
        cairo_set_source_surface(c.cr, logoSurface(), 0, 0);
        cairo_paint(c.cr);
        out.png("images/Logo.png", c);
    }
    {
        Canvas c(1024, 768);
        backdrop(c, pal::kNightTop, pal::kNightBottom, 11, 26);
        rays(c.cr, 512, 300, 620, 18, {1, 0.9, 1}, 0.10);
        logo(c.cr, 162, 170, 1.0);
        ballArc(c.cr, 512, 520, 360, 19);
        TextStyle st;
        st.face = Face::Slab;
        st.size = 20;
        st.fill = hex(0xD9D0FF);
        text(c.cr, "a Plumix Games production", 512, 712, st);
        out.png("images/splash.png", c);
    }
    {
        Canvas c(1024, 768);
        backdrop(c, 0x43309A, 0x1C134E, 23, 18);
        // Gentle diagonal stripes give the empty space some texture.
        cairo_save(c.cr);
        // Each stripe is a 28 px wide parallelogram whose top edge is shifted 768 px right of its
        // bottom, a 45° slant over the 768 px height. Starting at −800 lets stripes whose bottom
        // is off-canvas still cross the left edge. Stepping by 64 up to 1100 reaches past the
        // right edge, and all stripes are one path filled in a single call.
        for (int x = -800; x < 1100; x += 64) {
            cairo_move_to(c.cr, x, 768);
            cairo_line_to(c.cr, x + 28, 768);
            cairo_line_to(c.cr, x + 28 + 768, 0);
            cairo_line_to(c.cr, x + 768, 0);
            cairo_close_path(c.cr);
        }
        setRgb(c.cr, {1, 1, 1}, 0.025);
        cairo_fill(c.cr);
        cairo_restore(c.cr);
        out.png("images/bg_levelChooser.png", c);
    }
    {
        Canvas c(1024, 768);
        backdrop(c, 0x4A2FA6, 0x1A1048, 37, 20);
        // A radial glow centred at (512, 390) fades from 22% alpha at the centre to transparent at
        // radius 420 and is painted over the whole backdrop.
        cairo_pattern_t* glowPat = cairo_pattern_create_radial(512, 390, 0, 512, 390, 420);
        cairo_pattern_add_color_stop_rgba(glowPat, 0, 1, 0.85, 0.5, 0.22);
        cairo_pattern_add_color_stop_rgba(glowPat, 1, 1, 0.85, 0.5, 0);
        cairo_set_source(c.cr, glowPat);
        cairo_paint(c.cr);
        cairo_pattern_destroy(glowPat);
        // The four confetti regions frame the text without overlapping: columns 0–150 and 874–1024
        // at full height, plus top (0–60) and bottom (700–768) bands across the 724 px between
        // them.
        confetti(c.cr, 0, 0, 150, 768, 5, 30);
        confetti(c.cr, 874, 0, 150, 768, 6, 30);
        confetti(c.cr, 150, 0, 724, 60, 7, 14);
        confetti(c.cr, 150, 700, 724, 68, 8, 14);
        TextStyle big;
        big.face = Face::Script;
        big.size = 86;
        big.fill = hex(0xFFF6C8);
        big.fillBottom = hex(pal::kGold);
        big.outline = 5;
        big.outlineColour = hex(pal::kInk);
        big.shadowDy = 7;
        big.shadowColour = hex(0x0C0628);
        big.shadowAlpha = 0.6;
        text(c.cr, "Congratulations!", 512, 345, big);
        TextStyle sub;
        sub.face = Face::Slab;
        sub.size = 34;
        sub.fill = {1, 1, 1};
        sub.outline = 3;
        sub.outlineColour = hex(pal::kInk);
        sub.shadowDy = 3;
        sub.shadowColour = hex(0x0C0628);
        text(c.cr, "You've completed every level", 512, 438, sub);
        // Balls are 30 px apart starting at 512 − 135 = 377, so ball 9 sits at 647 and the row is
        // centred on 512.
        for (int i = 0; i < 10; ++i) ball(c.cr, 512 - 4.5 * 30 + i * 30, 500, 11, hex(pal::kBalls[i].ball));
        out.png("images/gameComplete_BG.png", c);
    }
}

void shines(Output& out) {
    {
        Canvas c(300, 300);
        rays(c.cr, 150, 150, 150, 16, {1, 0.95, 0.7}, 0.6);
        out.png("images/highscore_shine.png", c);
    }
    {
        Canvas c(600, 600);
        rays(c.cr, 300, 300, 300, 20, {1, 0.95, 0.75}, 0.5);
        out.png("images/gameComplete_Shine.png", c);
        out.duplicate("images/gameComplete_Shine.png", "images/gameComplete_Shine - Copy.png");
    }
    {
        Canvas c(150, 150);
        cairo_t* cr = c.cr;
        // The badge is drawn around its centre (75, 75) and tilted by −0.2 rad, so every later
        // coordinate in this block is relative to the centre in the tilted space.
        cairo_translate(cr, 75, 75);
        cairo_rotate(cr, -0.2);
        // Traces a closed outline of 241 points whose radius wobbles by ±3.5 with cos(20a), giving
        // 20 bumps. Because i runs to 240 inclusive, the last point returns to angle 2π before the
        // path is closed.
        auto scallop = [](cairo_t* t, double r) {
            for (int i = 0; i <= 240; ++i) {
                double a = i * 2 * M_PI / 240, rr = r + 3.5 * std::cos(a * 20);
                if (i == 0) cairo_move_to(t, rr * std::cos(a), rr * std::sin(a));
                else cairo_line_to(t, rr * std::cos(a), rr * std::sin(a));
            }
            cairo_close_path(t);
        };
        // The dark scallop at radius 66 is covered by the gradient scallop at 63, which leaves a 3
        // px rim.
        scallop(cr, 66);
        setRgb(cr, hex(0x9E1D3E));
        cairo_fill(cr);
        scallop(cr, 63);
        // The gradient spans y −66 to 66 in the tilted space, so it runs along the badge's own
        // axis rather than the canvas's.
        linear(cr, 0, -66, 0, 66, {{0, hex(0xFF7A98)}, {1, hex(0xD92453)}});
        cairo_fill(cr);
        cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
        setRgb(cr, hex(pal::kGold));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, 44, 0, 2 * M_PI);
        setRgb(cr, {1, 1, 1}, 0.5);
        cairo_set_line_width(cr, 1.2);
        static const double dash[] = {3, 3};
        // Dashes of 3 on and 3 off are switched back to solid right after this stroke, so the
        // pattern does not carry into later strokes on the same context.
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        TextStyle st;
        st.face = Face::Display;
        st.size = 28;
        st.fill = {1, 1, 1};
        st.outline = 2;
        st.outlineColour = hex(0x8A1535);
        st.shadowDy = 2;
        st.shadowColour = hex(0x5A0A20);
        // Both words are centred on the badge axis, at −14 and at 17. The same style is reused
        // with only size and fill changed for the second word.
        text(cr, "NEW", 0, -14, st);
        st.size = 30;
        st.fill = hex(0xFFF1A8);
        text(cr, "BEST!", 0, 17, st);
        goldStar(cr, -30, -36, 7);
        goldStar(cr, 30, -36, 7);
        out.png("images/highscore.png", c);
    }
}

// Tile shell shared by every level box. The top part stays plain and dark so
// the game's yellow level number reads well there.
void tileShell(Canvas& c, Rgb top, Rgb bottom) {
    cairo_t* cr = c.cr;
    // The shadow rect (3, 4, 87×101) sits slightly lower than the body (2.5, 1.5, 88×102). The
    // body ends at 90.5 × 103.5, inside the 93×108 canvas the tiles use.
    softShadow(cr, c.w, c.h, [](cairo_t* t) { roundedRect(t, 3, 4, 87, 101, 16); }, 0, 2, 4, 0.55, hex(0x0A0525));
    roundedRect(cr, 2.5, 1.5, 88, 102, 16);
    setRgb(cr, lighten(top, 0.55));
    cairo_fill(cr);
    // The face is inset 2.5 px from the body, so the lightened body colour shows as a rim around
    // the gradient face.
    roundedRect(cr, 5, 4, 83, 97, 13.5);
    linear(cr, 0, 4, 0, 101, {{0, top}, {1, bottom}});
    cairo_fill(cr);
    roundedRect(cr, 9, 6.5, 75, 24, 11);
    // The gloss fades from 16% to 0 white over y 6–30, which covers the 24 px high band starting
    // at 6.5.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void tiles(Output& out) {
    // Deep azure: stands apart from the violet backdrop and keeps yellow digits legible.
    Rgb top = hex(0x17367F), bottom = hex(0x2A62C4);
    // Makes four tiles, levelBox_0stars to levelBox_3stars.
    for (int stars = 0; stars <= 3; ++stars) {
        Canvas c(93, 108);
        tileShell(c, top, bottom);
        // A half-transparent dark tray at y 62–95 holds the star row.
        roundedRect(c.cr, 10, 62, 73, 33, 12);
        setRgb(c.cr, hex(0x0B1A45), 0.5);
        cairo_fill(c.cr);
        // The middle slot is higher (77.5 against 80) and larger (11 against 9.5). Stars fill from
        // the left: with stars = 2, slots 0 and 1 are gold and slot 2 stays empty.
        const double xs[3] = {24, 46.5, 69}, ys[3] = {80, 77.5, 80};
        for (int i = 0; i < 3; ++i) {
            if (i < stars) goldStar(c.cr, xs[i], ys[i], i == 1 ? 11 : 9.5);
            else emptyStarSlot(c.cr, xs[i], ys[i], i == 1 ? 11 : 9.5);
        }
        out.png("images/levelBox_" + std::to_string(stars) + "stars.png", c);
    }
    {
        Canvas c(93, 108);
        tileShell(c, hex(0x3A3558), hex(0x4D4870));
        // The locked tile reuses the shell in other colours, with the padlock at x 46.5, the
        // middle of the 93 px width.
        iconPadlock(c.cr, 46.5, 48, 48);
        out.png("images/levelBox_locked.png", c);
    }
    {
        Canvas c(93, 108);
        tileShell(c, hex(0x8A1F6E), hex(0xD2407A));
        TextStyle st;
        st.face = Face::Display;
        st.size = 64;
        st.fill = hex(0xFFF3A0);
        st.fillBottom = hex(pal::kGold);
        st.outline = 3;
        st.outlineColour = hex(0x5A0F45);
        st.shadowDy = 4;
        st.shadowColour = hex(0x3A0630);
        st.shadowAlpha = 0.6;
        text(c.cr, "?", 46.5, 52, st);
        // Four white sparkles at fixed spots near the corners, each with an inner radius 0.4 of
        // its outer radius.
        for (auto [x, y, r] : {std::tuple{20.0, 22.0, 5.0}, {74.0, 30.0, 4.0}, {70.0, 86.0, 5.0}, {22.0, 84.0, 3.5}}) {
            starPath(c.cr, x, y, r, r * 0.4, 0.2);
            setRgb(c.cr, {1, 1, 1}, 0.85);
            cairo_fill(c.cr);
        }
        out.png("images/levelBox_random.png", c);
    }
}

void buttons(Output& out) {
    // Each entry gives the output name, the canvas size, the palette colour, the label and its
    // font size, and the canvas is made exactly that size.
    struct B { const char* id; int w, h; uint32_t colour; const char* label; double size; };
    const B list[] = {
        {"images/button_play.png", 260, 110, pal::kGreen, "PLAY", 60},
        {"images/button_continue.png", 220, 80, pal::kGreen, "Continue", 38},
        {"images/button_yes.png", 150, 80, pal::kGreen, "Yes", 40},
        {"images/button_no.png", 150, 80, pal::kRose, "No", 40},
        {"images/button_retry.png", 151, 80, pal::kOrange, "Retry", 38},
        {"images/button_rate.png", 260, 62, pal::kViolet, "Rate Plumix", 30},
        {"images/button_home_long.png", 260, 62, pal::kSky, "Home", 32},
        {"images/button_howToPlay.png", 220, 80, pal::kViolet, "How to play", 32},
    };
    for (auto& b : list) {
        Canvas c(b.w, b.h);
        labelButton(c, hex(b.colour), b.label, b.size);
        out.png(b.id, c);
    }
    out.duplicate("images/button_home_long.png", "images/button_home_long - Copy.png");
}

void icon(Output& out) {
    Canvas c(256, 256);
    cairo_t* cr = c.cr;
    // The 240 px ink square is inset by 8 px from the 224 px clipped area on every side (16 − 8,
    // 14 − 6), so the scene shows an 8 px dark border.
    softShadow(cr, 256, 256, [](cairo_t* t) { roundedRect(t, 10, 12, 236, 236, 54); }, 0, 3, 6, 0.5);
    roundedRect(cr, 8, 6, 240, 240, 54);
    setRgb(cr, hex(pal::kInk));
    cairo_fill(cr);
    cairo_save(cr);
    // The clip keeps the scene and the three loose balls inside the inner rounded square. The
    // restore removes it before export.
    roundedRect(cr, 16, 14, 224, 224, 46);
    cairo_clip(cr);
    playfieldScene(cr, 16, 14, 224, 224, {0, 7}, {0.42}, 70, 0, 0);
    ball(cr, 70, 80, 26, hex(pal::kBalls[7].ball));
    ball(cr, 186, 178, 26, hex(pal::kBalls[0].ball));
    ball(cr, 168, 72, 20, hex(pal::kBalls[7].ball));
    cairo_restore(cr);
    out.png("icon.png", c);
}

}  // namespace

// Renders every menu picture through out, in a fixed order. Each group draws only on its own
// canvases.
void drawMenuPictures(Output& out) {
    screens(out);
    shines(out);
    tiles(out);
    buttons(out);
    icon(out);
}
