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

// How many times the player's typical time a level allows: 8 at first, 5 at the end.
double allowance(int position, int count) {
    const double p = count > 1 ? static_cast<double>(position) / (count - 1) : 0;
    return 8.0 - 3.0 * p;
}

// The score the game gives for a win after `ms` of a `limit`-second level.
int scoreFor(int ms, int limit) {
    const double p = 100 - ms / (limit * 1000.0) * 100;
    return static_cast<int>(10000 * (p * 0.01));
}

// The k-th seed tried: the first is the generator's own formula.
int seedFor(int levelNumber, int k) {
    const long long s = (levelNumber * 7919LL + 123 + k * 104729LL) % 99991;
    return static_cast<int>(std::max(1LL, s));
}

int msOf(const LevelTrial::Result& r) { return r.won ? r.msToWin : LevelCalibration::Trials::kLost; }

}  // namespace

int LevelCalibration::Trials::medianMs() const {
    std::vector<int> sorted = player;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? kLost : sorted[sorted.size() / 2];
}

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
std::vector<int> LevelCalibration::typicalTimes(const std::vector<Trials>& trials) {
    const int n = static_cast<int>(trials.size());
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        int used = 0;
        for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 2); ++j) {
            const int m = trials[static_cast<size_t>(j)].medianMs();
            if (m == Trials::kLost) continue;
            sum += m;
            ++used;
        }
        const int typical = used ? static_cast<int>(sum / used) : Trials::kLost;
        out.push_back(out.empty() ? typical : std::max(out.back(), typical));
    }
    return out;
}

LevelCalibration::Outcome LevelCalibration::choose(const std::shared_ptr<game::Level>& level, const Trials& trials,
                                                   int typicalMs, int position, int count, int floorLimit) {
    Outcome out;
    out.typicalMs = typicalMs;
    if (typicalMs == Trials::kLost) return out;
    const double allowed = allowance(position, count);
    out.timeLimit =
        std::clamp(std::max(floorLimit, round5(typicalMs / 1000.0 * allowed)), kShortestLimit, kLongestLimit);
    const int promised = scoreFor(typicalMs, out.timeLimit);

    // Among the seeds the casual player wins with time to spare, the one whose score
    // comes nearest the typical time's; failing any, the casual player's best seed with
    // a longer limit.
    int best = -1, easiest = -1;
    const double casualLimitMs = out.timeLimit * 1000.0 * (1 - kCasualSpare);
    for (size_t k = 0; k < trials.seeds.size(); ++k) {
        if (trials.player[k] == Trials::kLost || trials.casual[k] == Trials::kLost) continue;
        if (easiest < 0 || trials.casual[k] < trials.casual[static_cast<size_t>(easiest)])
            easiest = static_cast<int>(k);
        if (trials.casual[k] > casualLimitMs) continue;
        const auto gap = [&](size_t i) { return std::abs(scoreFor(trials.player[i], out.timeLimit) - promised); };
        if (best < 0 || gap(k) < gap(static_cast<size_t>(best))) best = static_cast<int>(k);
    }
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
