#include "LevelCalibration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/net/NumberText.h"

namespace {

constexpr int kLongestLimit = 180;
constexpr int kShortestLimit = 30;
constexpr int kLost = std::numeric_limits<int>::max();

// Times limits are multiples of this many seconds (rounded to the nearest).
int round5(double seconds) { return static_cast<int>(std::lround(seconds / 5.0)) * 5; }
int ceil5(double seconds) { return static_cast<int>(std::ceil(seconds / 5.0)) * 5; }

// How many times the player's typical time a level allows: generous at first, tight at
// the end.
double allowance(int position, int count) {
    const double p = count > 1 ? static_cast<double>(position) / (count - 1) : 0;
    return 7.0 - 4.0 * p;
}

int msOf(const LevelTrial::Result& r) { return r.won ? r.msToWin : kLost; }

// The k-th seed tried: the first is the generator's own formula.
int seedFor(int levelNumber, int k) {
    const long long s = (static_cast<long long>(levelNumber) * 7919 + 123 + static_cast<long long>(k) * 104729) % 99991;
    return static_cast<int>(std::max(1LL, s));
}

}  // namespace

LevelTrial::Setup LevelCalibration::casual() {
    LevelTrial::Setup setup;
    setup.player.tuning.fingerSpeed = 0.6;
    setup.player.switchMs = 250;
    return setup;
}

std::shared_ptr<game::Level> LevelCalibration::copyWith(game::Level& level, int seed, int timeLimit) {
    auto copy = std::make_shared<game::Level>(level.getName(), level.getMusicFile(), timeLimit);
    copy->setSeed(seed);
    copy->setPerfectScore(level.getPerfectScore());
    for (const auto& colour : level.getZoneColors()) copy->addZoneColor(colour);
    for (const auto& ball : level.getBalls())
        copy->addBall(ball.color, ball.minSpeed, ball.maxSpeed, ball.targetZoneCol);
    for (const auto& barrier : level.getBarriers()) copy->addBarrier(barrier.gapSize);
    return copy;
}

LevelCalibration::Outcome LevelCalibration::calibrate(const std::shared_ptr<game::Level>& level, int position,
                                                      int count, int seeds) {
    const int number = fw::NumberText::parseInt(level->getName());
    std::vector<int> seedList, strong, slow;
    for (int k = 0; k < seeds; ++k) {
        const int seed = seedFor(number, k);
        auto trialLevel = copyWith(*level, seed, kLongestLimit);
        seedList.push_back(seed);
        strong.push_back(msOf(LevelTrial::playFresh(trialLevel, LevelTrial::Setup())));
        slow.push_back(msOf(LevelTrial::playFresh(trialLevel, casual())));
    }
    std::vector<int> sorted = strong;
    std::sort(sorted.begin(), sorted.end());
    Outcome out;
    out.seedsTried = seeds;
    out.medianMs = sorted[sorted.size() / 2];

    // The most typical seed that both players win.
    int best = -1;
    for (int k = 0; k < seeds; ++k) {
        if (strong[k] == kLost || slow[k] == kLost) continue;
        ++out.seedsWon;
        if (best < 0 || std::abs(strong[k] - out.medianMs) < std::abs(strong[best] - out.medianMs)) best = k;
    }
    if (best < 0 || out.medianMs == kLost) return out;  // no seed works: the figures need a change

    out.seed = seedList[best];
    out.casualMs = slow[best];
    const double typical = out.medianMs / 1000.0;
    int limit = std::max(round5(typical * allowance(position, count)), ceil5(out.casualMs / 1000.0 * 1.3));
    out.timeLimit = std::clamp(limit, kShortestLimit, kLongestLimit);

    const auto kept = LevelTrial::playFresh(copyWith(*level, out.seed, out.timeLimit), LevelTrial::Setup());
    out.msToWin = kept.msToWin;
    out.score = kept.score;
    out.perfectScore = kept.score / 50 * 50;
    if (kept.score - out.perfectScore < 20) out.perfectScore -= 50;  // a hair's margin is no margin
    return out;
}
