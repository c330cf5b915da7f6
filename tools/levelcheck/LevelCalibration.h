#pragma once
#include <memory>
#include <vector>

#include "game/gameentities/Level.h"
#include "support/LevelTrial.h"

// Picks a level's seed, time limit and perfect score by play; its figures (zones, balls,
// speeds, gaps) stay as they are. Several seeds are played by the scripted player and by
// a casual player (slower hands, a reaction delay). The player's median times, smoothed
// over neighbouring levels, give each level a typical time; the time limit allows a
// multiple of it that shrinks from the first level to the last (but never a shorter
// limit than the level before); the seed kept is one the
// casual player wins with a quarter of the time to spare and whose score for the
// player comes closest to what that multiple promises; the perfect score sits just under
// the player's score on it, so three stars ask for play close to its best.
class LevelCalibration {
public:
    // Times in ms of the seeds tried, lost ones as Trials::kLost.
    struct Trials {
        static constexpr int kLost = 1 << 30;
        std::vector<int> seeds;
        std::vector<int> player;
        std::vector<int> casual;
        int medianMs() const;
    };

    struct Outcome {
        int seed = 0;  // 0 when no seed qualifies
        int timeLimit = 0;
        int perfectScore = 0;
        int msToWin = 0;  // the player on the kept seed
        int score = 0;
        int casualMs = 0;
        int typicalMs = 0;
    };

    static Trials measure(const std::shared_ptr<game::Level>& level, int seeds);
    // Medians of consecutive levels, smoothed and never falling.
    static std::vector<int> typicalTimes(const std::vector<Trials>& trials);
    // `position` counts from 0 among `count` levels; no limit is set below `floorLimit`, so
    // the limits never fall from one level to the next.
    static Outcome choose(const std::shared_ptr<game::Level>& level, const Trials& trials, int typicalMs,
                          int position, int count, int floorLimit);

    // Slower hands that act on what they saw 150 ms ago.
    static LevelTrial::Setup casual();
    // The same level with another seed and time limit.
    static std::shared_ptr<game::Level> copyWith(game::Level& level, int seed, int timeLimit);
};
