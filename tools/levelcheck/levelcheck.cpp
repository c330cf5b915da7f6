// Plays every level of a level file with the scripted player on the headless stage and
// prints a markdown table: what each level holds, how long the player took and what it
// scored against the level's perfect score.
//
//   levelcheck [--fingers N] [--mouse] [--speed PX_PER_MS] [--switch MS] [--reaction MS]
//              [--self-playing] [--seeds K] [--calibrate K [--trials FILE]] [level file]
//
// --fingers, --mouse, --speed, --switch and --reaction change the player's hands; --self-playing
// leaves the barriers to the scene's own debug rule instead. --seeds K also plays each
// level from K other seeds and reports how many were won and the lowest score, to tell a
// sound level from a lucky seed. --calibrate K tries K seeds per level and prints the seed,
// time limit and perfect score it would ship, as rows for the asset generator; with
// --trials FILE the measured times are read from FILE when it exists and written to it
// otherwise, so the choice can be tried again without playing every seed anew.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LevelCalibration.h"
#include "support/LevelTrial.h"

namespace {

struct Args {
    std::string file;
    LevelTrial::Setup setup;
    int seeds = 0;
    int calibrate = 0;
    std::string trialsFile;  // measured times kept between calibration runs
};

Args parse(int argc, char** argv) {
    Args args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--fingers" && more) {
            args.setup.player.fingers = std::atoi(argv[++i]);
        } else if (a == "--speed" && more) {
            args.setup.player.tuning.fingerSpeed = std::atof(argv[++i]);
        } else if (a == "--switch" && more) {
            args.setup.player.switchMs = std::atoi(argv[++i]);
        } else if (a == "--reaction" && more) {
            args.setup.player.reactionMs = std::atoi(argv[++i]);
        } else if (a == "--mouse") {
            args.setup.touchDevice = false;
        } else if (a == "--self-playing") {
            args.setup.selfPlaying = true;
        } else if (a == "--seeds" && more) {
            args.seeds = std::atoi(argv[++i]);
        } else if (a == "--trials" && more) {
            args.trialsFile = argv[++i];
        } else if (a == "--calibrate" && more) {
            args.calibrate = std::atoi(argv[++i]);
        } else if (a == "--help" || a == "-h") {
            std::printf(
                "usage: levelcheck [--fingers N] [--mouse] [--speed PX_PER_MS] [--switch MS] [--reaction MS]\n"
                "                  [--self-playing] [--seeds K] [--calibrate K [--trials FILE]] [level file]\n");
            std::exit(0);
        } else {
            args.file = a;
        }
    }
    return args;
}

std::string seconds(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms / 1000.0);
    return text;
}

// Plays each level as it is; the exit status says whether every level was won.
int check(std::vector<std::shared_ptr<game::Level>>& levels, const Args& args) {
    std::printf("| level | zones | balls | time limit (s) | time to win (s) | score | stars | perfect score |%s\n",
                args.seeds > 0 ? " other seeds won | lowest score |" : "");
    std::printf("|---|---|---|---|---|---|---|---|%s\n", args.seeds > 0 ? "---|---|" : "");
    int lost = 0;
    for (auto& level : levels) {
        const auto r = LevelTrial::playFresh(level, args.setup);
        if (!r.won) ++lost;
        std::printf("| %s | %zu | %d | %d | %s | %d | %d | %d |", level->getName().c_str(),
                    level->getZoneColors().size(), level->getNumBalls(), level->getTimeLimit(),
                    r.won ? seconds(r.msToWin).c_str() : "lost", r.score, r.stars, level->getPerfectScore());
        if (args.seeds > 0) {
            int won = 0, lowest = 10000;
            for (int k = 1; k <= args.seeds; ++k) {
                auto other = LevelCalibration::copyWith(*level, level->getSeed() + 7919 * k, level->getTimeLimit());
                const auto o = LevelTrial::playFresh(other, args.setup);
                won += o.won ? 1 : 0;
                lowest = std::min(lowest, o.won ? o.score : 0);
            }
            std::printf(" %d/%d | %d |", won, args.seeds, lowest);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return lost == 0 ? 0 : 1;
}

// One line per level: "seed player casual" triples, times in ms.
std::vector<LevelCalibration::Trials> readTrials(const std::string& path) {
    std::vector<LevelCalibration::Trials> all;
    std::ifstream in(path);
    for (std::string line; !path.empty() && std::getline(in, line);) {
        std::istringstream fields(line);
        LevelCalibration::Trials t;
        for (int seed, player, casual; fields >> seed >> player >> casual;) {
            t.seeds.push_back(seed);
            t.player.push_back(player);
            t.casual.push_back(casual);
        }
        all.push_back(t);
    }
    return all;
}

void writeTrials(const std::string& path, const std::vector<LevelCalibration::Trials>& all) {
    if (path.empty()) return;
    std::ofstream out(path);
    for (const auto& t : all) {
        for (size_t k = 0; k < t.seeds.size(); ++k) out << t.seeds[k] << ' ' << t.player[k] << ' ' << t.casual[k] << ' ';
        out << '\n';
    }
}

// Prints what calibration would ship for each level, then the generator's rows.
int calibrate(std::vector<std::shared_ptr<game::Level>>& levels, const Args& args) {
    std::vector<LevelCalibration::Trials> trials = readTrials(args.trialsFile);
    if (trials.size() != levels.size()) {
        trials.clear();
        for (auto& level : levels) trials.push_back(LevelCalibration::measure(level, args.calibrate));
        writeTrials(args.trialsFile, trials);
    }
    std::vector<int> playerMedians, casualMedians;
    for (const auto& t : trials) {
        playerMedians.push_back(t.playerMedianMs());
        casualMedians.push_back(t.casualMedianMs());
    }
    const auto typical = LevelCalibration::typicalTimes(playerMedians);
    const auto casualTypical = LevelCalibration::typicalTimes(casualMedians);
    const auto limits = LevelCalibration::timeLimits(casualTypical);

    std::printf("| level | balls | median (s) | typical (s) | casual median (s) | casual typical (s) | seed | "
                "casual (s) | time to win (s) | time limit (s) | score | perfect score |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<LevelCalibration::Outcome> outcomes;
    int failed = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto o = LevelCalibration::choose(levels[i], trials[i], typical[i], limits[i]);
        if (o.seed == 0) ++failed;
        outcomes.push_back(o);
        std::printf("| %s | %d | %s | %s | %s | %s | %d | %s | %s | %d | %d | %d |\n", levels[i]->getName().c_str(),
                    levels[i]->getNumBalls(), seconds(playerMedians[i]).c_str(), seconds(typical[i]).c_str(),
                    seconds(casualMedians[i]).c_str(), seconds(casualTypical[i]).c_str(), o.seed,
                    seconds(o.casualMs).c_str(), seconds(o.msToWin).c_str(), o.timeLimit, o.score, o.perfectScore);
        std::fflush(stdout);
    }
    std::printf("\n// seed, time limit, perfect score\n");
    for (const auto& o : outcomes) std::printf("    {%d, %d, %d},\n", o.seed, o.timeLimit, o.perfectScore);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Args args = parse(argc, argv);
    std::vector<std::shared_ptr<game::Level>> levels;
    try {
        levels = LevelTrial::loadLevels(args.file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelcheck: %s\n", e.what());
        return 2;
    }
    return args.calibrate > 0 ? calibrate(levels, args) : check(levels, args);
}
