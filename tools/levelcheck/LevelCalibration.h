#pragma once
#include <memory>

#include "game/gameentities/Level.h"
#include "support/LevelTrial.h"

// Picks a level's seed, time limit and perfect score by play. Its figures (zones, balls,
// speeds, gaps) stay as they are. Several seeds are played by the scripted player and by
// a slower, casual one; the seed kept is the one whose play is most typical, the time
// limit gives the player a share of it that shrinks from the first level to the last
// (and the casual player time to spare), and the perfect score sits just under the
// player's own score, so three stars ask for play close to its best.
class LevelCalibration {
public:
    struct Outcome {
        int seed = 0;
        int timeLimit = 0;
        int perfectScore = 0;
        int msToWin = 0;     // the player on the kept seed
        int score = 0;
        int casualMs = 0;    // the casual player on the kept seed
        int medianMs = 0;    // the player's median over the seeds tried
        int seedsWon = 0;    // seeds both players won
        int seedsTried = 0;
    };

    // `position` counts from 0 among `count` levels.
    static Outcome calibrate(const std::shared_ptr<game::Level>& level, int position, int count, int seeds);

    // The scripted player's casual cousin: two fingers, slower, slower to switch.
    static LevelTrial::Setup casual();
    // The same level with another seed and time limit.
    static std::shared_ptr<game::Level> copyWith(game::Level& level, int seed, int timeLimit);
};
