// Plays a level in the game's real window the way a person with one mouse does, so the
// scene changes after a won level can be measured without any hook in the game: it reads
// the window's pixels (balls are found against a picture of the empty level), guesses where
// each ball meets each barrier, and drags one gap at a time with XTest presses and moves.
//
//   player WINDOW --zones red,lightBlue --gaps 220 --trace FILE [--settle MS] [--timeout S] [--verbose]
//
// Start it as the level begins to appear (with the press that brings it); it looks for
// the empty level once --settle ms have passed (1200 by default). --zones are the level's
// ball colours in file order (zone i is the home of colour i), --gaps its barriers' gap
// lengths. It ends when the game's log in FILE (bench/scene_changes/present_log.c) tells
// that the level was won (status 0) or lost (1), or after --timeout seconds (2).
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

// The play scene's fixed layout, in stage pixels (game/GameSetup.cpp, LevelPicker's
// Game(30, 30, 994, 678)): the walls, the ball size and the barrier width.
enum { STAGE_W = 1024, STAGE_H = 768, WALL_L = 30, WALL_R = 994, WALL_T = 30, WALL_B = 678, BALL = 32, BAR_W = 20 };
enum { BLOCK_H = 768, MAX_BALLS = 64, MAX_BARRIERS = 8, MAX_ZONES = 8, HISTORY = 6, STEP = 2 };
enum { AREA_W = WALL_R - WALL_L, AREA_H = WALL_B - WALL_T, GRID_W = AREA_W / STEP, GRID_H = AREA_H / STEP };

// Mean colour of the middle of each ball picture (assets/images/ball_<name>.png, the disk
// within 0.35 of the width from the centre).
static const struct {
    const char* name;
    int rgb[3];
} kBallColours[] = {
    {"darkblue", {98, 140, 253}}, {"darkgreen", {72, 211, 136}}, {"lightBlue", {120, 224, 253}},
    {"lightGreen", {202, 245, 120}}, {"orange", {253, 159, 97}}, {"pink", {253, 120, 172}},
    {"purple", {194, 130, 233}}, {"red", {253, 96, 111}}, {"turquoise", {86, 237, 222}},
    {"yellow", {253, 229, 107}},
};

typedef struct {
    double x, y, t;
} Sample;

typedef struct {
    double cx, cy, vx, vy;  // centre (stage pixels) and velocity (pixels per ms)
    int colour;             // index into the level's zones
    Sample history[HISTORY];
    int samples;
} Ball;

typedef struct {
    int zones;
    int zoneRgb[MAX_ZONES][3];
    int barriers;
    double barLeft[MAX_BARRIERS];
    double gap[MAX_BARRIERS];
    double gapTop[MAX_BARRIERS];  // where this player put each gap
} Level;

typedef struct {
    Display* display;
    Window window;
    int rootX, rootY;
    int (*fakeMotion)(Display*, int, int, int, unsigned long);
    int (*fakeButton)(Display*, unsigned int, int, unsigned long);
} GameWindow;

typedef struct {
    int held;  // barrier in hand, -1 when the button is up
    double x, y;
    double pressY, gapTopAtPress;
} Hand;

static int verbose = 0;
static unsigned char background[AREA_H][AREA_W][3];
static int grid[GRID_H][GRID_W];  // component label per cell, 0 none, -1 changed but unlabelled

static double nowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static void fail(const char* what) {
    fprintf(stderr, "player: %s\n", what);
    exit(3);
}

// ---- the window ----------------------------------------------------------------------

static void openWindow(GameWindow* s, Window window) {
    s->display = XOpenDisplay(NULL);
    if (!s->display) fail("no X display");
    s->window = window;
    XWindowAttributes a;
    if (!XGetWindowAttributes(s->display, window, &a)) fail("no such window");
    if (a.width != STAGE_W || a.height != STAGE_H) fail("the window is not 1024 x 768 (the stage shown 1:1)");
    Window child;
    XTranslateCoordinates(s->display, window, a.root, 0, 0, &s->rootX, &s->rootY, &child);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!xtst) fail("libXtst.so.6 is missing");
    s->fakeMotion = (int (*)(Display*, int, int, int, unsigned long))dlsym(xtst, "XTestFakeMotionEvent");
    s->fakeButton = (int (*)(Display*, unsigned int, int, unsigned long))dlsym(xtst, "XTestFakeButtonEvent");
    if (!s->fakeMotion || !s->fakeButton) fail("libXtst lacks the fake input calls");
}

static XImage* capture(GameWindow* s) {
    XImage* image = XGetImage(s->display, s->window, WALL_L, WALL_T, AREA_W, AREA_H, AllPlanes, ZPixmap);
    if (!image || image->bits_per_pixel != 32) fail("the window's pixels are not 32-bit");
    return image;
}

static inline void pixel(const XImage* image, int x, int y, int rgb[3]) {
    const unsigned int p = ((const unsigned int*)(image->data + y * image->bytes_per_line))[x];
    rgb[0] = (p >> 16) & 255;
    rgb[1] = (p >> 8) & 255;
    rgb[2] = p & 255;
}

static void pointer(GameWindow* s, double x, double y) {
    s->fakeMotion(s->display, -1, s->rootX + (int)lround(x), s->rootY + (int)lround(y), CurrentTime);
}

static void button(GameWindow* s, int down) {
    s->fakeButton(s->display, 1, down, CurrentTime);
    XFlush(s->display);
}

// ---- the empty level -----------------------------------------------------------------

// Pixels that differ between two captures by more than a little (sampled on the grid).
static int changedCells(const XImage* a, const XImage* b) {
    int changed = 0;
    for (int y = 0; y < AREA_H; y += STEP)
        for (int x = 0; x < AREA_W; x += STEP) {
            int p[3], q[3];
            pixel(a, x, y, p);
            pixel(b, x, y, q);
            if (abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 30) ++changed;
        }
    return changed;
}

// The scene change into the level moves every pixel; once two captures agree, the level
// stands there empty (its balls come a tenth of a second after the change ends, fading in).
// Balls already caught in it are taken out later (absorbStill).
static void learnBackground(GameWindow* s, double settleMs) {
    usleep((useconds_t)(settleMs * 1000));
    XImage* last = capture(s);
    const double looking = nowMs();
    for (;;) {
        usleep(15 * 1000);
        XImage* next = capture(s);
        const int changed = changedCells(last, next);
        XDestroyImage(last);
        last = next;
        if (changed < 20 || nowMs() - looking > 300) break;
    }
    for (int y = 0; y < AREA_H; ++y)
        for (int x = 0; x < AREA_W; ++x) {
            int p[3];
            pixel(last, x, y, p);
            for (int k = 0; k < 3; ++k) background[y][x][k] = (unsigned char)p[k];
        }
    XDestroyImage(last);
}

// ---- finding balls -------------------------------------------------------------------

static int inBarrierColumn(const Level* level, int stageX) {
    for (int b = 0; b < level->barriers; ++b)
        if (stageX >= level->barLeft[b] - 1 && stageX < level->barLeft[b] + BAR_W + 1) return 1;
    return 0;
}

static int differs(const XImage* image, int x, int y) {
    int p[3];
    pixel(image, x, y, p);
    const unsigned char* q = background[y][x];
    return abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 70;
}

typedef struct {
    int minX, maxX, minY, maxY, cells;
    double sumX, sumY;
} Blob;

// Cells that differ from the empty level, joined into blobs (4-neighbours, on the grid).
static int findBlobs(const XImage* image, const Level* level, Blob* blobs, int most) {
    for (int gy = 0; gy < GRID_H; ++gy)
        for (int gx = 0; gx < GRID_W; ++gx) {
            const int x = gx * STEP, y = gy * STEP;
            grid[gy][gx] = !inBarrierColumn(level, x + WALL_L) && differs(image, x, y) ? -1 : 0;
        }
    static int stack[GRID_W * GRID_H];
    int count = 0;
    for (int gy = 0; gy < GRID_H; ++gy)
        for (int gx = 0; gx < GRID_W; ++gx) {
            if (grid[gy][gx] != -1 || count == most) continue;
            Blob* b = &blobs[count++];
            *b = (Blob){gx, gx, gy, gy, 0, 0, 0};
            int top = 0;
            stack[top++] = gy * GRID_W + gx;
            grid[gy][gx] = count;
            while (top) {
                const int c = stack[--top], cx = c % GRID_W, cy = c / GRID_W;
                b->cells++, b->sumX += cx, b->sumY += cy;
                if (cx < b->minX) b->minX = cx;
                if (cx > b->maxX) b->maxX = cx;
                if (cy < b->minY) b->minY = cy;
                if (cy > b->maxY) b->maxY = cy;
                const int nx[4] = {cx - 1, cx + 1, cx, cx}, ny[4] = {cy, cy, cy - 1, cy + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= GRID_W || ny[k] >= GRID_H || grid[ny[k]][nx[k]] != -1)
                        continue;
                    grid[ny[k]][nx[k]] = count;
                    stack[top++] = ny[k] * GRID_W + nx[k];
                }
            }
        }
    return count;
}

// A blob cut by a barrier column shows only part of its ball: the ball's edge away from
// the column is where the blob ends.
static double columnSideCentre(const Level* level, double minX, double maxX, double centre) {
    if (maxX - minX >= BALL - 4) return centre;
    for (int b = 0; b < level->barriers; ++b) {
        if (fabs(maxX - (level->barLeft[b] - 2)) <= 3) return minX + BALL / 2.0;
        if (fabs(minX - (level->barLeft[b] + BAR_W + 1)) <= 3) return maxX - BALL / 2.0;
    }
    return centre;
}

// The level's colour nearest to the ball's middle, as the pictures' means are taken.
static int colourAt(const XImage* image, const Level* level, double cx, double cy) {
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = (int)cy - 11; y <= (int)cy + 11; ++y)
        for (int x = (int)cx - 11; x <= (int)cx + 11; ++x) {
            const int ax = x - WALL_L, ay = y - WALL_T;
            if (ax < 0 || ay < 0 || ax >= AREA_W || ay >= AREA_H || inBarrierColumn(level, x)) continue;
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > 121 || !differs(image, ax, ay)) continue;
            int p[3];
            pixel(image, ax, ay, p);
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            ++n;
        }
    if (n == 0) return -1;
    int best = -1;
    double bestDistance = 1e18;
    for (int z = 0; z < level->zones; ++z) {
        double d = 0;
        for (int k = 0; k < 3; ++k) d += pow(sum[k] / n - level->zoneRgb[z][k], 2);
        if (d < bestDistance) bestDistance = d, best = z;
    }
    return best;
}

// Balls seen in a capture: one per blob of a ball's size, several where balls overlap
// (split along the blob's longer side).
static int seeBalls(const XImage* image, const Level* level, Ball* out, int most) {
    static Blob blobs[256];
    const int count = findBlobs(image, level, blobs, 256);
    int n = 0;
    for (int i = 0; i < count && n < most; ++i) {
        const Blob* b = &blobs[i];
        if (b->cells < 12) continue;
        const double minX = b->minX * STEP + WALL_L, maxX = b->maxX * STEP + WALL_L + STEP - 1;
        const double minY = b->minY * STEP + WALL_T, maxY = b->maxY * STEP + WALL_T + STEP - 1;
        const double w = maxX - minX + 1, h = maxY - minY + 1;
        int parts = (int)lround(b->cells / 190.0);
        if (parts < 1 || (w <= BALL + 8 && h <= BALL + 8)) parts = 1;
        for (int k = 0; k < parts && n < most; ++k) {
            double cx = b->sumX / b->cells * STEP + WALL_L + 1, cy = b->sumY / b->cells * STEP + WALL_T + 1;
            if (parts > 1 && w >= h) cx = minX + BALL / 2.0 + k * (w - BALL) / (parts - 1);
            if (parts > 1 && w < h) cy = minY + BALL / 2.0 + k * (h - BALL) / (parts - 1);
            if (parts == 1) cx = columnSideCentre(level, minX, maxX, cx);
            const int colour = colourAt(image, level, cx, cy);
            if (colour < 0) continue;
            out[n++] = (Ball){.cx = cx, .cy = cy, .colour = colour};
        }
    }
    return n;
}

// ---- following balls -----------------------------------------------------------------

static void addSample(Ball* b, double t) {
    // A bounce turns a direction: what came before it says nothing of the speed now.
    if (b->samples >= 2) {
        const Sample* p = &b->history[b->samples - 1];
        const Sample* q = &b->history[b->samples - 2];
        const int turnedX = (b->cx - p->x) * (p->x - q->x) < 0, turnedY = (b->cy - p->y) * (p->y - q->y) < 0;
        if (turnedX || turnedY) {
            b->history[0] = *p;
            b->samples = 1;
        }
    }
    if (b->samples == HISTORY) {
        memmove(b->history, b->history + 1, sizeof(Sample) * (HISTORY - 1));
        b->samples--;
    }
    b->history[b->samples++] = (Sample){b->cx, b->cy, t};
    const Sample* first = &b->history[0];
    if (b->samples >= 2 && t - first->t > 1) {
        b->vx = (b->cx - first->x) / (t - first->t);
        b->vy = (b->cy - first->y) / (t - first->t);
    }
}

// Each ball seen now takes over the history of the nearest ball of its colour seen before.
static void follow(Ball* seen, int n, const Ball* before, int m, double t, double dt) {
    int taken[MAX_BALLS] = {0};
    for (int i = 0; i < n; ++i) {
        int best = -1;
        double bestDistance = 45 * 45;
        for (int j = 0; j < m; ++j) {
            if (taken[j] || before[j].colour != seen[i].colour) continue;
            const double px = before[j].cx + before[j].vx * dt, py = before[j].cy + before[j].vy * dt;
            const double d = (px - seen[i].cx) * (px - seen[i].cx) + (py - seen[i].cy) * (py - seen[i].cy);
            if (d < bestDistance) bestDistance = d, best = j;
        }
        if (best >= 0) {
            taken[best] = 1;
            const Ball now = seen[i];
            seen[i] = before[best];
            seen[i].cx = now.cx;
            seen[i].cy = now.cy;
        }
        addSample(&seen[i], t);
    }
}

// Balls never stop once the level runs, so a pixel that has not changed for a while is the
// level's own: the empty level may have been caught with balls fading in, which would
// otherwise be seen as balls that never move.
static void absorbStill(const XImage* image, const Level* level, double t, int running) {
    static unsigned char last[GRID_H][GRID_W][3];
    static double since[GRID_H][GRID_W];
    for (int gy = 0; gy < GRID_H; ++gy)
        for (int gx = 0; gx < GRID_W; ++gx) {
            const int x = gx * STEP, y = gy * STEP;
            if (inBarrierColumn(level, x + WALL_L)) continue;
            int p[3];
            pixel(image, x, y, p);
            unsigned char* q = last[gy][gx];
            if (abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 12) since[gy][gx] = t;
            for (int k = 0; k < 3; ++k) q[k] = (unsigned char)p[k];
            if (!running || t - since[gy][gx] < 400 || !differs(image, x, y)) continue;
            for (int dy = 0; dy < STEP; ++dy)
                for (int dx = 0; dx < STEP; ++dx) {
                    pixel(image, x + dx, y + dy, p);
                    for (int k = 0; k < 3; ++k) background[y + dy][x + dx][k] = (unsigned char)p[k];
                }
        }
}

// ---- where the gaps should be (as tests/support/GapPlanner weighs it) ----------------

typedef struct {
    double t, centreY, weight;
} Arrival;

static int zoneOf(const Level* level, double cx) {
    int zone = 0;
    for (int b = 0; b < level->barriers; ++b)
        if (level->barLeft[b] + BAR_W * 0.5 < cx) ++zone;
    return zone;
}

// Balls bounce between the top and bottom walls: fold a straight-line top back in.
static double reflectTop(double top) {
    const double lo = WALL_T + 1, hi = WALL_B - BALL - 1, span = hi - lo;
    double m = fmod(top - lo, 2 * span);
    if (m < 0) m += 2 * span;
    return m <= span ? lo + m : lo + 2 * span - m;
}

static int arrivals(const Level* level, int b, const Ball* balls, int n, Arrival* out) {
    const double colLeft = level->barLeft[b], colRight = colLeft + BAR_W;
    const double leftBound = b == 0 ? WALL_L : level->barLeft[b - 1] + BAR_W;
    const double rightBound = b + 1 == level->barriers ? WALL_R : level->barLeft[b + 1];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const Ball* ball = &balls[i];
        const int zone = zoneOf(level, ball->cx);
        if (zone != b && zone != b + 1) continue;
        const int left = zone == b, home = ball->colour;
        const int mustCross = left ? home > b : home <= b;
        const double weight = mustCross ? 1.0 : (home == zone ? -3.0 : -0.8);
        const double s = fmax(fabs(ball->vy), 0.05), sx = fmax(fabs(ball->vx), 0.05);
        const double x = ball->cx - BALL / 2.0;
        const int towards = left ? ball->vx > 0 : ball->vx < 0;
        double t;
        if (towards) {
            const double lead = left ? colLeft - (x + BALL) : x - colRight;
            if (lead < 0 && (left ? ball->cx >= colLeft : ball->cx <= colRight)) continue;
            t = fmax(0, lead) / sx;
        } else {
            const double away = left ? x - leftBound : rightBound - (x + BALL);
            const double back = left ? colLeft - BALL - leftBound : rightBound - BALL - colRight;
            t = fmax(0, away) / sx + fmax(0, back) / s;
        }
        if (t > 3000) continue;
        const double top = reflectTop(ball->cy - BALL / 2.0 + ball->vy * t);
        out[count++] = (Arrival){t, top + BALL / 2.0, weight};
    }
    return count;
}

static const double kFingerSpeed = 2.0;  // pixels per ms a gap is dragged at most

static double value(const Arrival* events, int n, double current, double target, double gap) {
    double v = -0.0004 * fabs(target - current);
    for (int i = 0; i < n; ++i) {
        const Arrival* e = &events[i];
        const double reach = kFingerSpeed * (e->t + 17);
        const double p = current + fmax(-reach, fmin(reach, target - current));
        const double weight = e->weight * exp(-e->t / 1000);
        if (e->weight > 0) {
            const double inside = fmin(e->centreY - p, p + gap - e->centreY);
            if (inside >= 7) v += weight * (1 + 0.2 * fmin(1.0, (inside - 7) / 20));
        } else {
            const double outside = fmax(p - e->centreY, e->centreY - (p + gap));
            v += outside < 20 ? weight : weight * 0.3 * fmax(0, 1 - (outside - 20) / 60);
        }
    }
    return v;
}

// The best gap top for barrier b and how much better it is than leaving the gap.
static double plan(const Level* level, int b, const Ball* balls, int n, double* gain) {
    static Arrival events[MAX_BALLS];
    const int count = arrivals(level, b, balls, n, events);
    const double gap = level->gap[b], lo = WALL_T + 1, hi = WALL_B - gap - 1;
    const double current = level->gapTop[b];
    const double stay = value(events, count, current, current, gap);
    double best = current, bestValue = stay;
    for (double top = lo; top <= hi + 3; top += 4) {
        const double candidate = fmin(top, hi);
        const double v = value(events, count, current, candidate, gap);
        if (v > bestValue) bestValue = v, best = candidate;
    }
    for (int i = 0; i < count; ++i) {
        if (events[i].weight <= 0) continue;
        const double candidate = fmax(lo, fmin(hi, events[i].centreY - gap / 2));
        const double v = value(events, count, current, candidate, gap);
        if (v > bestValue) bestValue = v, best = candidate;
    }
    *gain = bestValue - stay;
    return best;
}

// ---- the hand ------------------------------------------------------------------------

static int underBall(const Ball* balls, int n, double x, double y) {
    for (int i = 0; i < n; ++i)
        if (fabs(balls[i].cx - x) <= BALL / 2.0 + 3 && fabs(balls[i].cy - y) <= BALL / 2.0 + 3) return 1;
    return 0;
}

// A press in the barrier's column inside its gap takes hold (a press on a ball or on the
// wall picture would be measured from that picture, not the stage).
static int pressOn(GameWindow* s, Hand* hand, Level* level, int b, const Ball* balls, int n) {
    const double x = level->barLeft[b] + BAR_W / 2.0;
    const double middle = level->gapTop[b] + level->gap[b] / 2;
    for (double off = 0; off <= level->gap[b] / 2 - 8; off += 6) {
        for (int sign = -1; sign <= 1; sign += 2) {
            const double y = middle + sign * off;
            if (y < 36 || y > 690 || underBall(balls, n, x, y)) continue;
            pointer(s, x, y);
            button(s, 1);
            *hand = (Hand){b, x, y, y, level->gapTop[b]};
            return 1;
        }
    }
    return 0;
}

static void lift(GameWindow* s, Hand* hand) {
    if (hand->held < 0) return;
    button(s, 0);
    hand->held = -1;
}

static void drag(GameWindow* s, Hand* hand, Level* level, double target, double dtMs) {
    const int b = hand->held;
    const double limit = kFingerSpeed * dtMs;
    const double delta = fmax(-limit, fmin(limit, target - level->gapTop[b]));
    if (fabs(delta) < 1) return;
    const double y = hand->y + delta;
    if (y < 1 || y > STAGE_H - 2) {
        lift(s, hand);  // a fresh hold nearer the gap comes next
        return;
    }
    hand->y = y;
    pointer(s, hand->x, y);
    XFlush(s->display);
    // The barrier follows the pointer from where it was taken; a move that would take its
    // gap past a wall is not made at all.
    const double top = hand->gapTopAtPress + (y - hand->pressY);
    if (top >= WALL_T && top + level->gap[b] <= WALL_B) level->gapTop[b] = top;
}

// The barrier that gains most gets the hand; the one in hand counts half as much again.
static void act(GameWindow* s, Hand* hand, Level* level, const Ball* balls, int n, double dtMs) {
    double targets[MAX_BARRIERS], gains[MAX_BARRIERS];
    int best = -1;
    for (int b = 0; b < level->barriers; ++b) {
        targets[b] = plan(level, b, balls, n, &gains[b]);
        const double worth = gains[b] * (b == hand->held ? 1.5 : 1.0);
        if (gains[b] > 0.02 && (best < 0 || worth > gains[best] * (best == hand->held ? 1.5 : 1.0))) best = b;
    }
    if (best < 0) return;
    if (hand->held != best) {
        lift(s, hand);
        if (!pressOn(s, hand, level, best, balls, n)) return;
    }
    drag(s, hand, level, targets[best], dtMs);
}

// ---- the level's end -----------------------------------------------------------------

// 0 won, 1 lost, -1 not yet: the game logs the sound each ending plays.
static int ending(FILE* trace) {
    char line[600];
    while (fgets(line, sizeof line, trace)) {
        if (strstr(line, "playSound:sounds/scorecalculate")) return 0;
        if (strstr(line, "playSound:sounds/lose.wav")) return 1;
    }
    clearerr(trace);
    return -1;
}

// ---- start -----------------------------------------------------------------------------

static void parseLevel(Level* level, const char* zones, const char* gaps) {
    memset(level, 0, sizeof *level);
    char copy[256];
    snprintf(copy, sizeof copy, "%s", zones);
    for (char* name = strtok(copy, ","); name && level->zones < MAX_ZONES; name = strtok(NULL, ",")) {
        size_t k = 0;
        while (k < sizeof kBallColours / sizeof kBallColours[0] && strcmp(kBallColours[k].name, name) != 0) ++k;
        if (k == sizeof kBallColours / sizeof kBallColours[0]) fail("a ball colour with no picture mean");
        memcpy(level->zoneRgb[level->zones++], kBallColours[k].rgb, sizeof(int) * 3);
    }
    snprintf(copy, sizeof copy, "%s", gaps);
    for (char* g = strtok(copy, ","); g && level->barriers < MAX_BARRIERS; g = strtok(NULL, ","))
        level->gap[level->barriers++] = atof(g);
    // Barrier places as the play scene lays them out, and each gap centred at the start.
    const int n = level->barriers;
    for (int b = 0; b < n; ++b) {
        const double middle = n == 1   ? STAGE_W * 0.5
                              : n == 2 ? STAGE_W * (b == 0 ? 0.333 : 0.666)
                                       : (double)STAGE_W / (n + 1) * (b + 1);
        level->barLeft[b] = middle - BAR_W * 0.5;
        const double barrierTop = WALL_T - (2 * BLOCK_H + level->gap[b]) * 0.5 + WALL_B * 0.5;
        level->gapTop[b] = barrierTop + BLOCK_H;
    }
}

int main(int argc, char** argv) {
    const char *zones = NULL, *gaps = NULL, *tracePath = NULL;
    double timeout = 120, settle = 1200;
    Window window = 0;
    for (int i = 1; i < argc; ++i) {
        const int more = i + 1 < argc;
        if (!strcmp(argv[i], "--zones") && more) zones = argv[++i];
        else if (!strcmp(argv[i], "--gaps") && more) gaps = argv[++i];
        else if (!strcmp(argv[i], "--trace") && more) tracePath = argv[++i];
        else if (!strcmp(argv[i], "--timeout") && more) timeout = atof(argv[++i]);
        else if (!strcmp(argv[i], "--settle") && more) settle = atof(argv[++i]);
        else if (!strcmp(argv[i], "--verbose")) verbose = 1;
        else window = strtoul(argv[i], NULL, 0);
    }
    if (!window || !zones || !gaps || !tracePath) fail("usage: player WINDOW --zones C,.. --gaps G,.. --trace FILE");
    FILE* trace = fopen(tracePath, "r");
    if (!trace) fail("the trace file cannot be read");
    fseek(trace, 0, SEEK_END);  // only what the game logs from now on

    Level level;
    parseLevel(&level, zones, gaps);
    GameWindow screen;
    openWindow(&screen, window);
    const double start = nowMs();
    learnBackground(&screen, settle);

    static Ball balls[MAX_BALLS], seen[MAX_BALLS];
    int n = 0, loops = 0;
    Hand hand = {-1, 0, 0, 0, 0};
    double last = nowMs(), report = last;
    int result = 2;
    while (nowMs() - start < timeout * 1000) {
        const int end = ending(trace);
        if (end >= 0) {
            result = end;
            break;
        }
        XImage* image = capture(&screen);
        const double t = nowMs();
        const int m = seeBalls(image, &level, seen, MAX_BALLS);
        follow(seen, m, balls, n, t, t - last);
        memcpy(balls, seen, sizeof(Ball) * (size_t)m);
        n = m;
        int moving = 0;
        for (int i = 0; i < n; ++i) moving += fabs(balls[i].vx) + fabs(balls[i].vy) > 0.05;
        // The balls stand still until the level starts; presses before that are not taken.
        absorbStill(image, &level, t, moving * 2 > n);
        XDestroyImage(image);
        if (moving * 2 > n) act(&screen, &hand, &level, balls, n, t - last);
        last = t;
        ++loops;
        if (verbose && t - report > 1000) {
            fprintf(stderr, "player: %d balls seen, %d moving, %d looks a second, hand on %d\n", n, moving, loops,
                    hand.held);
            loops = 0;
            report = t;
        }
        // About one look per frame of the game: more would only take its processor.
        const double rest = 16 - (nowMs() - t);
        if (rest > 0) usleep((useconds_t)(rest * 1000));
    }
    lift(&screen, &hand);
    XCloseDisplay(screen.display);
    return result;
}
