// Writes config/gameConfig.xml: 39 levels that start gently (two zones, slow
// balls, a wide gap) and end with four busy zones, fast balls and narrow gaps.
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

}  // namespace

void writeLevels(const std::filesystem::path& root) {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n  <levels>\n";
    std::vector<std::set<int>> recent;
    for (int level = 1; level <= 39; ++level) {
        double p = (level - 1) / 38.0;
        int barriers = level <= 9 ? 1 : level <= 22 ? 2 : 3;
        int zones = barriers + 1;
        double base = 2.0 + 2.6 * p;                      // balls per zone, 2 .. 4.6
        double minSpeed = 1.0 + 2.0 * std::pow(p, 1.1);   // 1.0 .. 3.0
        double maxSpeed = minSpeed + 0.5 + 0.5 * p;       // 1.5 .. 4.0
        double gap = 220 - 130 * p;                       // 220 .. 90
        std::vector<int> colours = pickColours(level, zones, recent);
        std::vector<int> amounts;
        int total = 0;
        for (int z = 0; z < zones; ++z) {
            double jitter = std::fmod(z * 0.618 + level * 0.13, 1.0);
            int a = std::clamp(int(std::floor(base + jitter * (base - 2.0) / 2.6)), 2, 5);
            amounts.push_back(a);
            total += a;
        }
        // Generous seconds per ball early on, tighter later.
        double perBall = 10.0 - 5.8 * p;
        int timeLimit = std::clamp(round5(20 + total * perBall), 60, 120);
        int perfect = int(std::lround((8500 - 2500 * p) / 50.0)) * 50;
        int seed = (level * 7919 + 123) % 99991;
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
