// Writes config/gameConfig.xml: 39 levels that start gently (two zones, slow
// balls, a wide gap) and end with four busy zones, fast balls and narrow gaps.
// The count is the game's kLastLevel (game/LevelCount.h); change both together.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Output.h"
#include "Palette.h"

namespace {

// Neighbouring zones in these pairs would be too easy to confuse at a glance.
bool tooSimilar(int a, int b) {
    static const std::set<std::pair<int, int>> pairs = {
        {0, 1}, {0, 2}, {2, 4}, {3, 5}, {1, 3}, {7, 8}, {6, 8}, {6, 9}, {8, 9}, {4, 9},
    };
    return pairs.count({std::min(a, b), std::max(a, b)}) > 0;
}

// Distinct colours with no look-alike neighbours, and never the same set as
// one of the last few levels so consecutive levels feel different.
std::vector<int> pickColours(int level, int zones, std::vector<std::set<int>>& recent) {
    std::vector<int> c;
    if (level == 1) {
        c = {0, 7};  // red and light blue: the friendliest first sight
    } else {
        Rng rng(level * 97 + 5);
        for (;;) {
            c.clear();
            while (int(c.size()) < zones) {
                int k = int(rng.next() % 10);
                if (std::find(c.begin(), c.end(), k) != c.end()) continue;
                if (!c.empty() && tooSimilar(c.back(), k)) continue;
                c.push_back(k);
            }
            std::set<int> key(c.begin(), c.end());
            if (std::find(recent.begin(), recent.end(), key) == recent.end()) break;
        }
    }
    recent.emplace_back(c.begin(), c.end());
    if (recent.size() > 6) recent.erase(recent.begin());
    return c;
}

std::string fixed1(double v) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(1);
    s << v;
    return s.str();
}

int round5(double v) { return int(std::lround(v / 5.0)) * 5; }

// Seed, time limit (s) and perfect score of each level, calibrated by play with the
// scripted player (levelcheck --calibrate 11): the seed is one on which that player's
// time is typical for the level's figures and a casual player wins with a quarter of
// the time to spare (the designed seed stays where it is typical enough); the limits
// rise on one smooth curve from 60 to 110 seconds as the casual player needs more time;
// the perfect score sits just under the scripted player's score. Recalibrate whenever
// the figures below or the rules of play change.
struct Calibrated {
    int seed, timeLimit, perfect;
};
const Calibrated kCalibrated[39] = {
    {8042, 60, 8700},
    {15961, 60, 8950},
    {42832, 60, 8800},
    {31799, 60, 8700},
    {49194, 60, 8800},
    {47637, 60, 8750},
    {69770, 65, 8850},
    {87165, 65, 8900},
    {71394, 65, 8850},
    {79313, 65, 9000},
    {91970, 65, 8800},
    {95151, 70, 8600},
    {12555, 70, 8700},
    {15736, 70, 8800},
    {18917, 70, 8750},
    {26836, 70, 8800},
    {58445, 75, 8650},
    {75840, 75, 8850},
    {50593, 75, 8400},
    {72726, 75, 8200},
    {80645, 80, 8450},
    {74350, 80, 8550},
    {10706, 80, 8400},
    {32839, 85, 8600},
    {40758, 85, 8450},
    {10773, 85, 8550},
    {13954, 85, 8450},
    {69253, 90, 8650},
    {29792, 90, 8750},
    {61401, 90, 8650},
    {50368, 95, 8600},
    {53549, 95, 8600},
    {94634, 95, 8400},
    {88339, 100, 8600},
    {77306, 100, 8600},
    {99439, 105, 8550},
    {2629, 105, 8400},
    {48452, 105, 8400},
    {8991, 110, 8200},
};

}  // namespace

void writeLevels(const std::filesystem::path& root) {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n  <levels>\n";
    std::vector<std::set<int>> recent;
    for (int level = 1; level <= 39; ++level) {
        double p = (level - 1) / 38.0;
        int barriers = level <= 9 ? 1 : level <= 22 ? 2 : 3;
        int zones = barriers + 1;
        // Balls: 4 at first, 18 at the end, one more every two or three levels, also where
        // a zone is added, so a new barrier does not come with a flood of balls as well.
        int total = std::max(2 * zones, int(std::lround(4 + 14 * std::pow(p, 1.15))));
        double minSpeed = 1.0 + 2.0 * std::pow(p, 1.1);   // 1.0 .. 3.0
        double maxSpeed = minSpeed + 0.5 + 0.5 * p;       // 1.5 .. 4.0
        double gap = 220 - 130 * p;                       // 220 .. 90
        std::vector<int> colours = pickColours(level, zones, recent);
        // Shared evenly; the zones that get one more turn with the level.
        std::vector<int> amounts;
        for (int z = 0; z < zones; ++z)
            amounts.push_back(total / zones + ((z + level) % zones < total % zones ? 1 : 0));
        const Calibrated& c = kCalibrated[level - 1];
        int timeLimit = c.timeLimit, perfect = c.perfect, seed = c.seed;
        x << "    <level>\n"
          << "      <name>" << level << "</name>\n"
          << "      <seed>" << seed << "</seed>\n"
          << "      <music>n_a</music>\n"
          << "      <timeLimit>" << timeLimit << "</timeLimit>\n"
          << "      <perfectScore>" << perfect << "</perfectScore>\n"
          << "      <balls>\n";
        for (int z = 0; z < zones; ++z)
            x << "        <ball><color>" << pal::kBalls[colours[z]].name << "</color><minSpeed>" << fixed1(minSpeed)
              << "</minSpeed><maxSpeed>" << fixed1(maxSpeed) << "</maxSpeed><amount>" << amounts[z]
              << "</amount></ball>\n";
        x << "      </balls>\n      <barriers>\n";
        const int spread[3] = {0, 10, -5};  // later barriers differ a little
        for (int b = 0; b < barriers; ++b)
            x << "        <barrier><gapSize>" << std::max(90, round5(gap) + (level > 12 ? spread[b] : 0))
              << "</gapSize></barrier>\n";
        x << "      </barriers>\n    </level>\n";
    }
    x << "  </levels>\n</data>\n";
    auto file = root / "config/gameConfig.xml";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << x.str();
}
