#pragma once
#include <memory>
#include <vector>

#include "game/gameentities/Level.h"
#include "support/LevelTrial.h"

// Picks the levels' seeds, time limits and perfect scores by play; their figures (zones,
// balls, speeds, gaps) stay as they are. Several seeds of each level are played by the
// scripted player and by a casual player (slower hands, a reaction delay), a stand-in
// for a person. Medians over the seeds, smoothed over neighbouring levels, give each
// level a typical time for both.
//
// Time limits follow one smooth rising curve fitted to what the casual player needs: a
// multiple of its typical time that shrinks from 8.5 at the first level to 1.5 at the
// last. The seed kept is one the casual player wins with a quarter of the time to spare:
// the designed one while the scripted player's time on it is typical enough, else the
// one on which the scripted player takes its most typical time; the perfect score sits
// just under the scripted player's score on it, so three stars ask for play close to
// its best.
class LevelCalibration {
public:
    // Times in ms of the seeds tried, lost ones as kLost.
    struct Trials {
        static constexpr int kLost = 1 << 30;
        std::vector<int> seeds;
        std::vector<int> player;
        std::vector<int> casual;
        int playerMedianMs() const;
        int casualMedianMs() const;
    };

    struct Outcome {
        int seed = 0;  // 0 when no seed qualifies
        int timeLimit = 0;
        int perfectScore = 0;
        int msToWin = 0;  // the scripted player on the kept seed
        int score = 0;
        int casualMs = 0;
    };

    static Trials measure(const std::shared_ptr<game::Level>& level, int seeds);
    // Medians of consecutive levels, smoothed and never falling.
    static std::vector<int> typicalTimes(const std::vector<int>& medians);
    // Whole seconds, multiples of 5, for levels whose casual typical times are given.
    static std::vector<int> timeLimits(const std::vector<int>& casualTypicalMs);
    // The seed and perfect score for a level under `timeLimit`.
    static Outcome choose(const std::shared_ptr<game::Level>& level, const Trials& trials, int typicalMs,
                          int timeLimit);

    // Slower hands that act on what they saw 150 ms ago.
    static LevelTrial::Setup casual();
    // The same level with another seed and time limit.
    static std::shared_ptr<game::Level> copyWith(game::Level& level, int seed, int timeLimit);
};
