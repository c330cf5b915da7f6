#include "LevelCalibration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/net/NumberText.h"

namespace {

constexpr int kLongestLimit = 180;
constexpr int kShortestLimit = 30;
// The casual player must win with at least this share of the time left.
constexpr double kCasualSpare = 0.25;

int round5(double seconds) { return static_cast<int>(std::lround(seconds / 5.0)) * 5; }
int ceil5(double seconds) { return static_cast<int>(std::ceil(seconds / 5.0)) * 5; }

double progress(size_t position, size_t count) {
    return count > 1 ? static_cast<double>(position) / static_cast<double>(count - 1) : 0;
}

// How many times the casual player's typical time a level allows: 8.5 at first (a
// minute for the first level, as designed), 1.5 at the end.
double allowance(double p) { return 8.5 - 7.0 * p; }
// The designed seed (the first tried) stays while the player's time on it is within
// this share of the typical time: no change without a reason.
constexpr double kTypicalEnough = 0.15;

// The k-th seed tried: the first is the generator's own formula.
int seedFor(int levelNumber, int k) {
    const long long s = (levelNumber * 7919LL + 123 + k * 104729LL) % 99991;
    return static_cast<int>(std::max(1LL, s));
}

int msOf(const LevelTrial::Result& r) { return r.won ? r.msToWin : LevelCalibration::Trials::kLost; }

int median(std::vector<int> times) {
    std::sort(times.begin(), times.end());
    return times.empty() ? LevelCalibration::Trials::kLost : times[times.size() / 2];
}

}  // namespace

int LevelCalibration::Trials::playerMedianMs() const { return median(player); }
int LevelCalibration::Trials::casualMedianMs() const { return median(casual); }

LevelTrial::Setup LevelCalibration::casual() {
    LevelTrial::Setup setup;
    setup.player.tuning.fingerSpeed = 0.8;
    setup.player.switchMs = 250;
    setup.player.reactionMs = 150;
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

LevelCalibration::Trials LevelCalibration::measure(const std::shared_ptr<game::Level>& level, int seeds) {
    const int number = fw::NumberText::parseInt(level->getName());
    Trials trials;
    for (int k = 0; k < seeds; ++k) {
        const int seed = seedFor(number, k);
        auto trial = copyWith(*level, seed, kLongestLimit);
        trials.seeds.push_back(seed);
        trials.player.push_back(msOf(LevelTrial::playFresh(trial, LevelTrial::Setup())));
        trials.casual.push_back(msOf(LevelTrial::playFresh(trial, casual())));
    }
    return trials;
}

// A level's own median is one draw of a few seeds; its neighbours share its figures
// nearly, so a window of five levels (three at either end) evens the draws out.
std::vector<int> LevelCalibration::typicalTimes(const std::vector<int>& medians) {
    const int n = static_cast<int>(medians.size());
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        int used = 0;
        for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 2); ++j) {
            const int m = medians[static_cast<size_t>(j)];
            if (m == Trials::kLost) continue;
            sum += m;
            ++used;
        }
        const int typical = used ? static_cast<int>(sum / used) : Trials::kLost;
        out.push_back(out.empty() ? typical : std::max(out.back(), typical));
    }
    return out;
}

// The curve first + (last - first) * p^g through the first and last level's needs, with
// the power g that fits the levels between best (least squares).
std::vector<int> LevelCalibration::timeLimits(const std::vector<int>& casualTypicalMs) {
    const size_t n = casualTypicalMs.size();
    std::vector<double> need;
    for (size_t i = 0; i < n; ++i) need.push_back(casualTypicalMs[i] / 1000.0 * allowance(progress(i, n)));
    if (n == 0) return {};
    const double first = need.front(), last = need.back();
    auto curve = [&](double p, double g) { return first + (last - first) * std::pow(p, g); };
    double bestPower = 1, bestError = -1;
    for (double g = 0.5; g <= 3.0; g += 0.01) {
        double error = 0;
        for (size_t i = 0; i < n; ++i) error += std::pow(curve(progress(i, n), g) - need[i], 2);
        if (bestError < 0 || error < bestError) {
            bestError = error;
            bestPower = g;
        }
    }
    std::vector<int> limits;
    for (size_t i = 0; i < n; ++i)
        limits.push_back(std::clamp(round5(curve(progress(i, n), bestPower)), kShortestLimit, kLongestLimit));
    return limits;
}

LevelCalibration::Outcome LevelCalibration::choose(const std::shared_ptr<game::Level>& level, const Trials& trials,
                                                   int typicalMs, int timeLimit) {
    Outcome out;
    out.timeLimit = timeLimit;
    // The designed seed when it is typical enough; else, among the seeds the casual player
    // wins with time to spare, the one on which the scripted player takes the most
    // typical time; failing any, the casual player's best seed with a longer limit.
    int best = -1, easiest = -1;
    const double casualLimitMs = timeLimit * 1000.0 * (1 - kCasualSpare);
    for (size_t k = 0; k < trials.seeds.size(); ++k) {
        if (trials.player[k] == Trials::kLost || trials.casual[k] == Trials::kLost) continue;
        if (easiest < 0 || trials.casual[k] < trials.casual[static_cast<size_t>(easiest)])
            easiest = static_cast<int>(k);
        if (trials.casual[k] > casualLimitMs) continue;
        const auto off = [&](size_t i) { return std::abs(trials.player[i] - typicalMs); };
        if (best < 0 || off(k) < off(static_cast<size_t>(best))) best = static_cast<int>(k);
    }
    const bool designedQualifies = !trials.seeds.empty() && trials.player[0] != Trials::kLost &&
                                   trials.casual[0] <= casualLimitMs &&
                                   std::abs(trials.player[0] - typicalMs) <= kTypicalEnough * typicalMs;
    if (designedQualifies) best = 0;
    if (best < 0) {
        if (easiest < 0) return Outcome{};
        best = easiest;
        const double needed = trials.casual[static_cast<size_t>(best)] / 1000.0 / (1 - kCasualSpare);
        out.timeLimit = std::clamp(ceil5(needed), kShortestLimit, kLongestLimit);
    }
    const size_t k = static_cast<size_t>(best);
    out.seed = trials.seeds[k];
    out.casualMs = trials.casual[k];

    const auto kept = LevelTrial::playFresh(copyWith(*level, out.seed, out.timeLimit), LevelTrial::Setup());
    out.msToWin = kept.msToWin;
    out.score = kept.score;
    out.perfectScore = kept.score / 50 * 50;
    if (kept.score - out.perfectScore < 20) out.perfectScore -= 50;  // a hair's margin is no margin
    return out;
}
