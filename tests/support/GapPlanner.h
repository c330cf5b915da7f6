#pragma once
#include <cstddef>
#include <vector>

#include "game/Game.h"

// How the player weighs what it sees and how fast its fingers are.
struct GapTuning {
    double fingerSpeed = 1.0;   // pixels per millisecond a finger can drag a gap
    double horizonMs = 3000;    // arrivals further ahead are not weighed
    double decayMs = 1000;      // later arrivals weigh less, and are less sure
    double passMargin = 7;      // a crossing ball's centre this far inside the gap
    double blockMargin = 20;    // a home ball's centre this far outside the gap
    double wantWeight = 1.0;    // a ball that must cross here
    double homeWeight = 3.0;    // a home ball that would leave
    double strayWeight = 0.8;   // a stray ball that would go the wrong way
    double moveCost = 0.0004;   // per pixel moved, so an idle gap stays put
    double step = 4;            // spacing of the gap places tried
};

// Where a barrier's gap should be: in front of the balls that must cross it and away
// from the balls beside it that are home (or would stray further). It reads the play
// scene as a player sees the screen and changes nothing.
class GapPlanner {
public:
    using Tuning = GapTuning;

    // The gap top wanted for a barrier and how much better it is than staying put.
    struct Plan {
        double targetTop = 0;
        double gain = 0;
    };

    explicit GapPlanner(Tuning tuning = Tuning()) : tuning_(tuning) {}

    Plan plan(game::Game& game, size_t barrier) const;
    const Tuning& tuning() const { return tuning_; }

    // The highest and lowest gap tops a drag can reach (the walls bound the gap).
    static double minTop(game::Game& game);
    static double maxTop(game::Game& game, size_t barrier);
    static double gapTop(game::Game& game, size_t barrier);

private:
    // A ball reaching the barrier's column: when, at which centre height, and whether the
    // gap should meet it (weight > 0) or avoid it (weight < 0).
    struct Arrival {
        double t = 0;
        double centreY = 0;
        double weight = 0;
    };

    std::vector<Arrival> arrivals(game::Game& game, size_t barrier) const;
    double value(const std::vector<Arrival>& events, double current, double target, double gap) const;
    double reflectTop(game::Game& game, double top) const;

    Tuning tuning_;
};
