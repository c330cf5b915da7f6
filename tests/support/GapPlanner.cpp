/*
 * Picks where a barrier's gap should move. arrivals predicts when and at what height each nearby
 * ball reaches the barrier's column: a ball that should cross weighs positive, one that should
 * stay weighs negative. value scores a candidate gap top against those arrivals, allowing for how
 * far the finger can travel by then. plan tries a grid of tops, both limits and the tops that
 * centre each wanted arrival. It returns the best top and its gain over staying put, with weights
 * and margins taken from tuning_.
 */
#include "support/GapPlanner.h"

#include <algorithm>
#include <cmath>

namespace {

// One frame, added to each arrival's time in value.
constexpr double kFrameMs = 17;

// The zone a ball belongs in: the zone of its own colour, or -1 when none has it.
int homeZone(game::Game& game, const game::Ball& ball) {
    const auto& zones = game.zoneColorTargetsBallsWithColor;
    auto it = std::find(zones.begin(), zones.end(), ball.color);
    return it == zones.end() ? -1 : static_cast<int>(it - zones.begin());
}

// Zones lie between barriers: the number of barrier middles left of the ball's centre.
int zoneOf(game::Game& game, double centreX) {
    int zone = 0;
    for (const auto& barrier : game.barriers)
        if (barrier->x + barrier->colWidth * 0.5 < centreX) ++zone;
    return zone;
}

}  // namespace

double GapPlanner::minTop(game::Game& game) { return game.wallTop; }

double GapPlanner::maxTop(game::Game& game, size_t barrier) {
    // The lowest top that still fits the whole gap above the bottom wall; plan raises it to minTop
    // when the gap is longer than the wall span.
    return game.wallBottom - game.barriers[barrier]->gapLength;
}

double GapPlanner::gapTop(game::Game& game, size_t barrier) {
    const auto& b = *game.barriers[barrier];
    // The gap starts just below the barrier's top block.
    return b.y + b.barrierBlockHeight;
}

// Balls bounce between the top and bottom walls; fold a straight-line height back in.
double GapPlanner::reflectTop(game::Game& game, double top) const {
    const double lo = game.wallTop + 1;
    const double hi = game.wallBottom - game.ballSize - 1;
    const double span = hi - lo;
    double m = std::fmod(top - lo, 2 * span);
    if (m < 0) m += 2 * span;
    // With lo 10 and hi 110 (span 100), a top of 250 gives m = 40 and height 50. A top of -30
    // gives m = 160, past the span, so it folds to 10 + 200 - 160 = 50.
    return m <= span ? lo + m : lo + 2 * span - m;
}

std::vector<GapPlanner::Arrival> GapPlanner::arrivals(game::Game& game, size_t index) const {
    std::vector<Arrival> out;
    const auto& barrier = *game.barriers[index];
    const int b = static_cast<int>(index);
    const double colLeft = barrier.x;
    const double colRight = barrier.x + barrier.colWidth;
    const double leftBound = index == 0 ? game.wallLeft : game.barriers[index - 1]->x + barrier.colWidth;
    const double rightBound = index + 1 == game.barriers.size() ? game.wallRight : game.barriers[index + 1]->x;
    for (const auto& ball : game.balls) {
        if (!ball) continue;
        const double w = ball->width();
        const double centreX = ball->x + w * 0.5;
        const int zone = zoneOf(game, centreX);
        // Only balls in the two zones beside this barrier can meet it.
        if (zone != b && zone != b + 1) continue;
        const bool left = zone == b;
        const int home = homeZone(game, *ball);
        // Zone b lies left of barrier b. A ball with no home zone (-1) never must cross, from
        // either side.
        const bool mustCross = left ? home > b : (home >= 0 && home <= b);
        double weight = tuning_.wantWeight;
        // A ball that needn't cross counts against letting it through: homeWeight if it is already
        // home, strayWeight otherwise.
        if (!mustCross) weight = home == zone ? -tuning_.homeWeight : -tuning_.strayWeight;

        const double s = ball->movementSpeed;
        // Horizontal speed has a floor, so a ball moving straight up or down gives a large, finite
        // time instead of dividing by zero.
        const double sx = std::max(std::abs(ball->velocityX), 1e-6) * s;
        const bool towards = left ? ball->velocityX > 0 : ball->velocityX < 0;
        double t = 0;
        if (towards) {
            const double lead = left ? colLeft - (ball->x + w) : ball->x - colRight;
            if (lead < 0) {
                // Its leading edge is in the column: only a gap edge met before its centre
                // gets there can still turn it back, and a crossing ball must be kept in.
                const bool centreOut = left ? centreX < colLeft : centreX > colRight;
                if (!centreOut) continue;
            }
            // A ball already touching the column with its centre still outside gets time 0.
            t = std::max(0.0, lead) / sx;
        } else {
            // Out to the far side of its zone, back at the plain speed.
            const double out = left ? ball->x - leftBound : rightBound - (ball->x + w);
            const double back = left ? colLeft - w - leftBound : rightBound - w - colRight;
            t = std::max(0.0, out) / sx + std::max(0.0, back) / s;
        }
        // Arrivals beyond the horizon are dropped, not just discounted.
        if (t > tuning_.horizonMs) continue;
        const double top = reflectTop(game, ball->y + ball->velocityY * s * t);
        // The event keeps the ball's centre height at arrival, not its top.
        out.push_back({t, top + ball->height() * 0.5, weight});
    }
    return out;
}

double GapPlanner::value(const std::vector<Arrival>& events, double current, double target, double gap) const {
    // Every move costs in proportion to its length, so a move must gain more than it costs.
    double v = -tuning_.moveCost * std::abs(target - current);
    for (const auto& e : events) {
        // The finger moves before the next frame moves the ball.
        const double reach = tuning_.fingerSpeed * (e.t + kFrameMs);
        // Where the gap top can be when this ball arrives: the target, or as near to it as the
        // finger's reach allows.
        const double p = current + std::clamp(target - current, -reach, reach);
        // Later arrivals count for less, by the factor exp(-t / decayMs).
        const double weight = e.weight * std::exp(-e.t / tuning_.decayMs);
        if (e.weight > 0) {
            const double inside = std::min(e.centreY - p, p + gap - e.centreY);
            if (inside >= tuning_.passMargin)
                v += weight * (1 + 0.2 * std::min(1.0, (inside - tuning_.passMargin) / 20));
        } else {
            const double outside = std::max(p - e.centreY, e.centreY - (p + gap));
            if (outside < tuning_.blockMargin)
                v += weight;
            else
                v += weight * 0.3 * std::max(0.0, 1 - (outside - tuning_.blockMargin) / 60);
        }
    }
    return v;
}

GapPlanner::Plan GapPlanner::plan(game::Game& game, size_t barrier) const {
    const double gap = game.barriers[barrier]->gapLength;
    const double lo = minTop(game);
    // Keeps the range non-empty when the gap is longer than the wall span.
    const double hi = std::max(lo, maxTop(game, barrier));
    const double current = std::clamp(gapTop(game, barrier), lo, hi);
    const auto events = arrivals(game, barrier);

    std::vector<double> candidates{current};
    // Grid steps from the top limit; hi is added after it, since the loop stops short of it.
    for (double top = lo; top < hi; top += tuning_.step) candidates.push_back(top);
    candidates.push_back(hi);
    for (const auto& e : events)
        if (e.weight > 0) candidates.push_back(std::clamp(e.centreY - gap * 0.5, lo, hi));

    const double stay = value(events, current, current, gap);
    Plan best{current, 0};
    double bestValue = stay;
    for (double top : candidates) {
        const double v = value(events, current, top, gap);
        // Only a strictly better score replaces the best, so on a tie staying put wins, then the
        // earlier candidate.
        if (v > bestValue) {
            bestValue = v;
            best.targetTop = top;
        }
    }
    // A gain of 0 means no candidate beat staying where the gap is.
    best.gain = bestValue - stay;
    return best;
}
