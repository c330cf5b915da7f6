// Pop-up backgrounds and what sits on them: confirmation, game over,
// how to play (with its hand), level complete, star rows, end-level buttons.
#include <cmath>

#include "Output.h"
#include "Palette.h"

namespace {

// Sets a linear gradient source whose stops all share one alpha. The pattern is released at once
// because the context holds its own reference to it.
void linear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<std::pair<double, Rgb>> stops,
            double alpha = 1.0) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, alpha);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Outline and shadow drop scale with size, at 5% and 6%, and both colours come from darkening the
// band by 0.45 and 0.65. Size 60 gives a 3 px outline and a 3.6 px drop.
TextStyle titleStyle(double size, Rgb band) {
    TextStyle st;
    st.face = Face::Script;
    st.size = size;
    st.fill = {1, 1, 1};
    st.outline = size * 0.05;
    st.outlineColour = darken(band, 0.45);
    st.shadowDy = size * 0.06;
    st.shadowColour = darken(band, 0.65);
    st.shadowAlpha = 0.7;
    return st;
}

// Only face, size and ink fill are set, so every other field keeps the TextStyle default.
TextStyle bodyStyle(double size) {
    TextStyle st;
    st.face = Face::Slab;
    st.size = size;
    st.fill = hex(pal::kInk);
    return st;
}

// A recessed well on the cream panel, used behind numbers and pictures.
void well(cairo_t* cr, double x, double y, double w, double h, double r, Rgb colour, double alpha) {
    // Fills the well first; the inner shadow and the highlight are then laid over that fill.
    roundedRect(cr, x, y, w, h, r);
    setRgb(cr, colour, alpha);
    cairo_fill(cr);
    // Inside the clip only the inward part of the 8 px stroke around the slightly larger rect
    // shows, darkening the well's edges from within.
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    roundedRect(cr, x - 6, y - 3, w + 12, h + 6, r);
    setRgb(cr, {0, 0, 0}, 0.12);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The rect is inset by half a pixel so the 1 px white line lies on one pixel row just inside
    // the edge when x and y are whole numbers.
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    setRgb(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void areYouSure(Output& out) {
    Canvas c(500, 210);
    Rgb band = hex(pal::kViolet);
    popupPanel(c, 0, band);
    // An immediately invoked lambda builds the style. It starts from titleStyle, then colours the
    // text like the band, drops the outline and uses an opaque light shadow 3 px down.
    text(c.cr, "Are you sure?", 250, 52, [] {
        TextStyle st = titleStyle(52, hex(pal::kViolet));
        st.fill = hex(pal::kViolet);
        st.outline = 0;
        st.shadowDy = 3;
        st.shadowColour = hex(0xC9B8F5);
        st.shadowAlpha = 1;
        return st;
    }());
    out.png("images/areYouSure.png", c);
}

// A sad ball beside an emptied hourglass.
void sadScene(cairo_t* cr, double cx, double cy) {
    cairo_save(cr);
    // The hourglass is built around its own centre 70 px right of cx. It has a half-width of 46
    // and a half-height of 86, and each side pinches to a neck at ±8 at y 0.
    cairo_translate(cr, cx + 70, cy);
    double hw = 46, hh = 86;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, -hw, -hh);
    cairo_curve_to(cr, -hw, -20, -8, -14, -8, 0);
    cairo_curve_to(cr, -8, 14, -hw, 20, -hw, hh);
    cairo_line_to(cr, hw, hh);
    cairo_curve_to(cr, hw, 20, 8, 14, 8, 0);
    cairo_curve_to(cr, 8, -14, hw, -20, hw, -hh);
    cairo_close_path(cr);
    // The glass gradient runs left to right at 90% alpha. fill_preserve keeps the path for the ink
    // outline.
    linear(cr, -hw, 0, hw, 0, {{0, hex(0xBFE9FF)}, {0.4, hex(0xF2FBFF)}, {1, hex(0xA6D6F5)}}, 0.9);
    cairo_fill_preserve(cr);
    setRgb(cr, hex(pal::kInk));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The sand has all run down.
    cairo_move_to(cr, -hw + 6, hh - 2);
    // Both control points sit at hh − 40, so the mound's peak is (2·(hh−2) + 6·(hh−40))/8 = hh −
    // 30.5, about 30 px above its base in the lower bulb.
    cairo_curve_to(cr, -hw + 10, hh - 40, hw - 10, hh - 40, hw - 6, hh - 2);
    cairo_close_path(cr);
    linear(cr, 0, hh - 40, 0, hh, {{0, hex(0xFFD56A)}, {1, hex(0xE8A23A)}});
    cairo_fill(cr);
    // Draws two caps, one from −hh−8 to −hh+2 and one from hh to hh+10. Each is 24 px wider than
    // the glass.
    for (double y : {-hh - 8.0, hh}) {
        roundedRect(cr, -hw - 12, y, 2 * hw + 24, 10, 5);
        linear(cr, 0, y, 0, y + 10, {{0, hex(0xB98A5C)}, {1, hex(0x7A4E2B)}});
        cairo_fill_preserve(cr);
        setRgb(cr, hex(pal::kInk));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Restoring here returns to canvas coordinates, so the ball's position is absolute at cx − 70.
    cairo_restore(cr);
    // The ball, slightly squashed and sorry for itself.
    double bx = cx - 70, by = cy + 30, r = 58;
    cairo_save(cr);
    // The ground shadow is a circle of radius r squashed to 22% height and placed 4 px below the
    // ball's bottom. With r 58 it is 116 px wide and about 25.5 px tall.
    cairo_translate(cr, bx, by + r + 4);
    cairo_scale(cr, 1, 0.22);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    setRgb(cr, hex(0x2B1D63), 0.25);
    cairo_fill(cr);
    ball(cr, bx, by, r, hex(pal::kBalls[7].ball));
    setRgb(cr, hex(0x10244A));
    // s = −1 and s = 1 mirror the eyes and brows about bx. The eyes are ellipses at bx ± 18
    // stretched 1.35 tall. Each brow runs from (±10, −22) to (±28, −16), so its inner end is
    // higher.
    for (double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, bx + s * 18, by - 2);
        cairo_scale(cr, 1, 1.35);
        cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_move_to(cr, bx + s * 10, by - 22);
        cairo_line_to(cr, bx + s * 28, by - 16);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // In cairo's y-down space, angles from 1.2π to 1.8π trace the top of the circle. The middle is
    // at by + 34 − 16 = by + 18 and the ends near by + 24.6, which makes a frown.
    cairo_arc(cr, bx, by + 34, 16, M_PI * 1.2, M_PI * 1.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A single tear.
    cairo_move_to(cr, bx + 22, by + 8);
    cairo_curve_to(cr, bx + 16, by + 20, bx + 22, by + 26, bx + 25, by + 26);
    cairo_curve_to(cr, bx + 30, by + 26, bx + 32, by + 20, bx + 22, by + 8);
    setRgb(cr, hex(0xE8FAFF));
    cairo_fill(cr);
}

void gameOver(Output& out) {
    Canvas c(500, 560);
    Rgb band = hex(pal::kRose);
    popupPanel(c, 96, band);
    text(c.cr, "Game Over", 250, 50, titleStyle(60, band));
    text(c.cr, "Time's up!", 250, 136, bodyStyle(34));
    // The well spans x 40–460, centred on the 500 px canvas, and y 170–430. Its middle, y 300, is
    // where sadScene is centred.
    well(c.cr, 40, 170, 420, 260, 24, hex(0xE4D8F6), 0.7);
    sadScene(c.cr, 250, 300);
    out.png("images/gameOverBG.png", c);
}

void arrow(cairo_t* cr, double x, double y, double dir, Rgb colour) {
    // The head spans 22 px between y and the tip at y + dir·14, and the 8 px shaft runs 14 px the
    // other way. dir 1 points down and −1 up.
    cairo_move_to(cr, x, y + dir * 14);
    cairo_line_to(cr, x - 11, y);
    cairo_line_to(cr, x - 4, y);
    cairo_line_to(cr, x - 4, y - dir * 14);
    cairo_line_to(cr, x + 4, y - dir * 14);
    cairo_line_to(cr, x + 4, y);
    cairo_line_to(cr, x + 11, y);
    cairo_close_path(cr);
    setRgb(cr, colour);
    cairo_fill(cr);
}

void howToPlay(Output& out) {
    Canvas c(600, 560);
    cairo_t* cr = c.cr;
    Rgb band = hex(pal::kSky);
    popupPanel(c, 86, band);
    text(cr, "How to play", 300, 45, titleStyle(56, band));
    text(cr, "Drag the barriers up and down so every ball", 300, 118, bodyStyle(22));
    text(cr, "reaches the zone of its own colour.", 300, 150, bodyStyle(22));
    // Left: the field with one barrier at x 150..170 for the hand to grab.
    well(cr, 36, 190, 528, 252, 20, hex(0xE4D8F6), 0.7);
    cairo_save(cr);
    // The field is clipped to a 240×232 rounded rect. The two zone colours split at x 160, 110 px
    // on the left and 130 on the right.
    roundedRect(cr, 50, 200, 240, 232, 14);
    cairo_clip(cr);
    cairo_rectangle(cr, 50, 200, 110, 232);
    setRgb(cr, hex(pal::kBalls[0].zone));
    cairo_fill(cr);
    cairo_rectangle(cr, 160, 200, 130, 232);
    setRgb(cr, hex(pal::kBalls[7].zone));
    cairo_fill(cr);
    // A white highlight fades out over the top 130 px of the field.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 200, 0, 330);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    ball(cr, 95, 250, 14, hex(pal::kBalls[0].ball));
    ball(cr, 110, 330, 14, hex(pal::kBalls[0].ball));
    ball(cr, 262, 320, 14, hex(pal::kBalls[7].ball));
    // A stray red ball heading for the gap, with a motion trail.
    for (int i = 3; i >= 1; --i) {
        cairo_arc(cr, 215 + i * 13, 386 - i * 4, 14 - i * 2.5, 0, 2 * M_PI);
        setRgb(cr, {1, 1, 1}, 0.16 + 0.08 * (3 - i));
        cairo_fill(cr);
    }
    ball(cr, 208, 388, 14, hex(pal::kBalls[0].ball));
    ball(cr, 255, 240, 14, hex(pal::kBalls[7].ball));
    // The gap sits below the hand's reach so the fingertip always lands on metal.
    barrierMini(cr, 150, 190, 364, 20);
    barrierMini(cr, 150, 414, 452, 20);
    cairo_restore(cr);
    // These come after the restore, so the clip no longer applies. The upper arrow (−1) points up
    // and the lower (1) points down, both at x 200.
    arrow(cr, 200, 214, -1, {1, 1, 1});
    arrow(cr, 200, 244, 1, {1, 1, 1});
    // Right: the rule, shown twice with balls and check marks.
    struct Row { int ball; double y; };
    // Each rule row has a ball at x 334, a line with an arrowhead reaching 408, a zone swatch from
    // 418 to 478, and a green check disc at 512. The rows use palette entries 0 and 7, the same
    // two as the field.
    for (auto [k, y] : {Row{0, 246}, Row{7, 316}}) {
        ball(cr, 334, y, 16, hex(pal::kBalls[k].ball));
        cairo_move_to(cr, 360, y);
        cairo_line_to(cr, 398, y);
        setRgb(cr, hex(pal::kInk), 0.6);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, 398, y - 7);
        cairo_line_to(cr, 408, y);
        cairo_line_to(cr, 398, y + 7);
        cairo_close_path(cr);
        cairo_fill(cr);
        roundedRect(cr, 418, y - 20, 60, 40, 8);
        setRgb(cr, hex(pal::kBalls[k].zone));
        cairo_fill(cr);
        cairo_arc(cr, 512, y, 16, 0, 2 * M_PI);
        setRgb(cr, hex(pal::kGreen));
        cairo_fill(cr);
        cairo_move_to(cr, 504, y);
        cairo_line_to(cr, 510, y + 6);
        cairo_line_to(cr, 521, y - 6);
        setRgb(cr, {1, 1, 1});
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    // And the clock is ticking.
    cairo_arc(cr, 334, 392, 17, 0, 2 * M_PI);
    setRgb(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    setRgb(cr, hex(pal::kInk));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 334, 392);
    cairo_line_to(cr, 334, 381);
    cairo_move_to(cr, 334, 392);
    cairo_line_to(cr, 342, 395);
    cairo_stroke(cr);
    TextStyle small = bodyStyle(20);
    small.face = Face::Slab;
    text(cr, "before time runs out", 460, 392, small);
    out.png("images/howToPlayBG.png", c);
}

void hand(Output& out) {
    Canvas c(110, 130);
    cairo_t* cr = c.cr;
    // A white cartoon glove; the fingertip sits near (22, 6).
    auto shape = [](cairo_t* t) {
        cairo_save(t);
        cairo_translate(t, 22, 6);
        cairo_rotate(t, -0.18);
        roundedRect(t, -11, -2, 22, 70, 11);                                                // index finger
        roundedRect(t, -14, 40, 78, 64, 22);                                                // fist
        roundedRect(t, 8, 36, 22, 34, 11);                                                  // middle knuckle
        roundedRect(t, 28, 40, 22, 32, 11);                                                 // ring knuckle
        roundedRect(t, 46, 46, 20, 30, 10);                                                 // little knuckle
        roundedRect(t, -30, 60, 34, 20, 10);                                                // thumb
        roundedRect(t, -6, 98, 66, 22, 6);                                                  // cuff
        cairo_restore(t);
    };
    softShadow(cr, c.w, c.h, shape, 3, 4, 5, 0.45, hex(0x0C0628));
    shape(cr);
    // The stroke comes before the white fill. The fill covers the inner half of every outline,
    // including the outlines of overlapping pieces, leaving only the outer half of the 5 px line
    // visible around the union.
    setRgb(cr, hex(pal::kInk));
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // Shading and the creases between fingers.
    cairo_save(cr);
    cairo_translate(cr, 22, 6);
    cairo_rotate(cr, -0.18);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, hex(0x9A92C8));
    for (double x : {11.0, 29.0, 47.0}) {
        cairo_move_to(cr, x, 48);
        cairo_line_to(cr, x, 64);
    }
    cairo_move_to(cr, -8, 70);
    cairo_curve_to(cr, 0, 74, 6, 72, 10, 68);
    cairo_stroke(cr);
    // Refills the cuff lighter over the white and draws a seam across it at y 104.
    roundedRect(cr, -6, 98, 66, 22, 6);
    setRgb(cr, hex(0xDCD6F5));
    cairo_fill(cr);
    cairo_move_to(cr, -4, 104);
    cairo_line_to(cr, 58, 104);
    setRgb(cr, hex(0x9A92C8));
    cairo_stroke(cr);
    cairo_restore(cr);
    out.png("images/handHowToPlay.png", c);
    out.duplicate("images/handHowToPlay.png", "images/handHowToPlay - Copy.png");
}

void levelComplete(Output& out) {
    Canvas c(646, 580);
    cairo_t* cr = c.cr;
    Rgb band = hex(pal::kGreen);
    popupPanel(c, 104, band);
    confetti(cr, 24, 10, 110, 80, 9, 10);
    confetti(cr, 512, 10, 110, 80, 10, 10);
    text(cr, "Level Complete!", 323, 55, titleStyle(62, band));
    // A smile of balls in the calm space under the title.
    for (int i = 0; i < 10; ++i) {
        double a = M_PI * (0.2 + 0.6 * i / 9.0);
        ball(cr, 323 - 150 * std::cos(a), 118 + 50 * std::sin(a), 10, hex(pal::kBalls[i].ball));
    }
    // Scoreboard: the game writes the previous best (26 pt, from y 210) and
    // the score (101 pt, from y 235) in yellow, so both sit on one dark panel.
    well(cr, 133, 194, 380, 142, 28, hex(0x3B2A86), 0.95);
    TextStyle cap = bodyStyle(19);
    cap.fill = hex(0xCFC4FF);
    // Shifting the anchor left by half the measured width makes the caption end at x 270 when text
    // centres on its x.
    double capW = textWidth(cr, "Best:", Face::Slab, 19);
    text(cr, "Best:", 270 - capW / 2, 222, cap);
    // Shelf for the star row.
    well(cr, 163, 342, 320, 88, 26, hex(0xE4D8F6), 0.7);
    out.png("images/levelCompleteBG.png", c);

    // Star positions for a 300×90 canvas, with the middle star higher and larger. For n = 0 all
    // three slots are empty. For n = 1 to 3 only the star at index n − 1 is drawn, so each file
    // holds a single star at its own place.
    const double xs[3] = {58, 150, 242}, ys[3] = {50, 44, 50}, rs[3] = {34, 40, 34};
    for (int n = 0; n <= 3; ++n) {
        Canvas row(300, 90);
        for (int i = 0; i < 3; ++i) {
            if (n == 0) emptyStarSlot(row.cr, xs[i], ys[i], rs[i]);
            else if (n == i + 1) {
                // The lambda captures i by reference, and softShadow calls it during this
                // iteration. Its star path uses an inner radius half the outer one.
                softShadow(row.cr, 300, 90, [&](cairo_t* t) { starPath(t, xs[i], ys[i], rs[i], rs[i] * 0.5, 0.35); }, 0, 3, 4, 0.4);
                goldStar(row.cr, xs[i], ys[i], rs[i]);
            }
        }
        out.png("images/levelComplete_" + std::to_string(n) + "star.png", row);
    }
}

void endLevelButtons(Output& out) {
    struct B { const char* id; uint32_t colour; int icon; };
    for (auto [id, colour, icon] : {B{"images/button_endlevel_home.png", pal::kSky, 0},
                                    B{"images/button_endlevel_retry.png", pal::kOrange, 1},
                                    B{"images/button_endlevel_continue.png", pal::kGreen, 2}}) {
        Canvas c(95, 90);
        Rgb base = hex(colour);
        softShadow(c.cr, 95, 90, [](cairo_t* t) { roundedRect(t, 4, 4, 87, 82, 24); }, 0, 1, 4, 0.45);
        glossyButton(c.cr, 3, 2, 89, 84, 24, base);
        // The button spans y 2–86, and cy = 2 + (84 − 5.9)/2 ≈ 41.05, about 3 px above its middle.
        // The play icon is moved 3 px right.
        double s = 54, cx = 47.5, cy = 2 + (84 - 5.9) / 2;
        Rgb white{1, 1, 1};
        cairo_save(c.cr);
        // The icon is drawn twice: first 2.5 px lower in a darkened base colour as a drop shadow,
        // then in white at the unshifted spot.
        cairo_translate(c.cr, 0, 2.5);
        if (icon == 0) iconHouse(c.cr, cx, cy, s, darken(base, 0.45));
        if (icon == 1) iconRetry(c.cr, cx, cy, s, darken(base, 0.45));
        if (icon == 2) iconPlay(c.cr, cx + 3, cy, s, darken(base, 0.45));
        cairo_restore(c.cr);
        if (icon == 0) iconHouse(c.cr, cx, cy, s, white);
        if (icon == 1) iconRetry(c.cr, cx, cy, s, white);
        if (icon == 2) iconPlay(c.cr, cx + 3, cy, s, white);
        out.png(id, c);
    }
}

}  // namespace

// Renders every pop-up picture through out, in a fixed order.
void drawPopupPictures(Output& out) {
    areYouSure(out);
    gameOver(out);
    howToPlay(out);
    hand(out);
    levelComplete(out);
    endLevelButtons(out);
}
