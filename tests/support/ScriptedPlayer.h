#pragma once
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "support/GapPlanner.h"
#include "support/HeadlessFixture.h"

// Plays a running play scene the way a person does: one or two fingers press on barriers,
// drag their gaps up and down at a human pace and lift to move to another barrier. Every
// press, move and lift goes through the fixture's input, the stage's hit testing and the
// scene's own handlers; the player only reads the scene to decide.
class ScriptedPlayer {
public:
    struct Options {
        // Two fingers on a touch device; a scene that listens to the mouse gets one.
        int fingers = 2;
        // From lifting off one barrier to pressing on another.
        int switchMs = 150;
        // The hands act on what the eyes saw this long ago (0: at once).
        int reactionMs = 0;
        GapPlanner::Tuning tuning;
    };

    ScriptedPlayer(HeadlessFixture& fixture, game::Game& game, Options options);

    // One look at the field and the finger work it leads to; call once before each frame.
    void step(int dtMs);
    // Lifts every finger that is down.
    void liftAll();

private:
    struct Finger {
        long long id = 0;
        int barrier = -1;  // the barrier it holds, -1 when up
        double x = 0;
        double y = 0;
        int restMs = 0;  // still on its way to another barrier
    };

    std::vector<GapPlanner::Plan> seenPlans(int dtMs);
    void assign(const std::vector<GapPlanner::Plan>& plans);
    bool pressOn(Finger& finger, size_t barrier);
    void drag(Finger& finger, double targetTop, int dtMs);
    void lift(Finger& finger);
    bool heldByUs(size_t barrier) const;
    bool underBall(double x, double y) const;
    void send(const Finger& finger, TouchPhase phase);

    HeadlessFixture& fixture_;
    game::Game& game_;
    Options options_;
    GapPlanner planner_;
    std::vector<Finger> fingers_;
    // Plans by the time they were made, oldest first, while the reaction delay holds them.
    std::deque<std::pair<int, std::vector<GapPlanner::Plan>>> pending_;
    std::vector<GapPlanner::Plan> held_;  // the plans the fingers follow meanwhile
    int clockMs_ = 0;
};
