// Plays every level of a level file with the scripted player on the headless stage and
// prints a markdown table: what each level holds, how long the player took and what it
// scored against the level's perfect score.
//
//   levelcheck [--fingers N] [--mouse] [--speed PX_PER_MS] [--switch MS] [--self-playing] [--seeds K] [level file]
//
// --self-playing leaves the barriers to the scene's own debug rule instead of the player.
// --seeds K also plays each level K more times from other seeds and reports how many of
// those it won and the lowest score among them, to tell a sound level from a lucky seed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/HeadlessFixture.h"
#include "support/LevelTrial.h"

namespace {

struct Args {
    std::string file;
    int fingers = 2;
    bool mouse = false;
    int seeds = 0;
    double speed = -1;  // finger pace in px per ms; below 0 the player's own
    int switchMs = -1;
    bool selfPlaying = false;
};

Args parse(int argc, char** argv) {
    Args args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--fingers" && i + 1 < argc) {
            args.fingers = std::atoi(argv[++i]);
        } else if (a == "--speed" && i + 1 < argc) {
            args.speed = std::atof(argv[++i]);
        } else if (a == "--switch" && i + 1 < argc) {
            args.switchMs = std::atoi(argv[++i]);
        } else if (a == "--self-playing") {
            args.selfPlaying = true;
        } else if (a == "--mouse") {
            args.mouse = true;
        } else if (a == "--seeds" && i + 1 < argc) {
            args.seeds = std::atoi(argv[++i]);
        } else if (a == "--help" || a == "-h") {
            std::printf("usage: levelcheck [--fingers N] [--mouse] [--speed PX_PER_MS] [--switch MS] [--self-playing] [--seeds K] [level file]\n");
            std::exit(0);
        } else {
            args.file = a;
        }
    }
    return args;
}

LevelTrial::Result playOnce(const std::shared_ptr<game::Level>& level, const Args& args) {
    LevelTrial::resetGameState();
    HeadlessFixture fixture;
    LevelTrial::Setup setup;
    setup.player.fingers = args.fingers;
    if (args.speed >= 0) setup.player.tuning.fingerSpeed = args.speed;
    if (args.switchMs >= 0) setup.player.switchMs = args.switchMs;
    setup.touchDevice = !args.mouse;
    setup.selfPlaying = args.selfPlaying;
    auto result = LevelTrial::play(fixture, level, setup);
    LevelTrial::resetGameState();
    return result;
}

int ballCount(game::Level& level) { return level.getNumBalls(); }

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
    std::printf("| level | zones | balls | time limit (s) | time to win (s) | score | stars | perfect score |%s\n",
                args.seeds > 0 ? " other seeds won | lowest score |" : "");
    std::printf("|---|---|---|---|---|---|---|---|%s\n", args.seeds > 0 ? "---|---|" : "");
    int lost = 0;
    for (auto& level : levels) {
        const auto r = playOnce(level, args);
        if (!r.won) ++lost;
        char win[32] = "lost";
        if (r.won) std::snprintf(win, sizeof win, "%.1f", r.msToWin / 1000.0);
        std::printf("| %s | %zu | %d | %d | %s | %d | %d | %d |", level->getName().c_str(),
                    level->getZoneColors().size(), ballCount(*level), level->getTimeLimit(), win, r.score,
                    r.stars, level->getPerfectScore());
        if (args.seeds > 0) {
            const int seed = level->getSeed();
            int won = 0, lowest = 10000;
            for (int k = 1; k <= args.seeds; ++k) {
                level->setSeed(seed + 7919 * k);
                const auto other = playOnce(level, args);
                if (other.won) ++won;
                lowest = std::min(lowest, other.won ? other.score : 0);
            }
            level->setSeed(seed);
            std::printf(" %d/%d | %d |", won, args.seeds, lowest);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return lost == 0 ? 0 : 1;
}
