// What the shipped game costs: one frame of its busiest level (simulated, and simulated and
// drawn by the software renderer), building the level picker (the level file and 80 reads
// of the progress file), and the start of the program up to its first drawn frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/LevelCount.h"
#include "game/Main.h"
#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Utils.h"
#include "game/scenes/LevelPicker.h"
#include "platform/display/Lib.h"
#include "support/HeadlessFixture.h"
#include "support/ShippedPlay.h"
#include "tween/Actuate.h"

namespace {

constexpr double kBudgetNs = 1e9 / 60;

// The shipped level with the most balls (then barriers), with its time limit lifted so that
// no run of the benchmark ends it; what a frame does is otherwise that level's own.
std::shared_ptr<game::Level> endlessBusiestLevel() {
    const auto busiest = shipped::busiestLevel();
    auto endless = std::make_shared<game::Level>(busiest->getName(), busiest->getMusicFile(), 1000000);
    endless->setSeed(busiest->getSeed());
    endless->setPerfectScore(busiest->getPerfectScore());
    for (const auto& colour : busiest->getZoneColors()) endless->addZoneColor(colour);
    for (const auto& ball : busiest->getBalls())
        endless->addBall(ball.color, ball.minSpeed, ball.maxSpeed, ball.targetZoneCol);
    for (const auto& barrier : busiest->getBarriers()) endless->addBarrier(barrier.gapSize);
    return endless;
}

double elapsedNs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - since).count();
}

// One frame of the busiest level as the loop runs it: 17 ms on the clock, its balls and
// barriers moved, bounced and zone-tested, and (when drawing) the whole stage rendered.
void shippedLevelFrames(benchmark::State& state, bool drawing) {
    {
        HeadlessFixture app;
        auto level = endlessBusiestLevel();
        auto play = shipped::bootPlay(app, level);
        play->startGame();
        app.advance(level->getNumBalls() * 100 + 2000);  // every ball out and faded in
        app.backend().setDrawing(drawing);
        double totalNs = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            app.frame(17);
            totalNs += elapsedNs(start);
        }
        if (!play->hasEventListener("enterFrame")) state.SkipWithError("the level ended during the run");
        state.SetLabel("level " + level->getName());
        state.counters["balls"] = static_cast<double>(play->balls.size());
        state.counters["budget_pct"] = 100.0 * totalNs / static_cast<double>(state.iterations()) / kBudgetNs;
        play->dispose();
    }
}

void BM_BusiestLevelFrameSimulation(benchmark::State& state) { shippedLevelFrames(state, false); }
void BM_BusiestLevelFrameDrawn(benchmark::State& state) { shippedLevelFrames(state, true); }

// The picker as the title's play button builds it: the level file read and parsed, 40
// tiles each reading the progress file twice, the random level, the footer and its tweens.
void BM_BuildLevelPicker(benchmark::State& state) {
    {
        HeadlessFixture app;
        app.boot([] { game::Utils::initializeGame(); });
        { auto warm = std::make_shared<game::LevelPicker>(); }  // pictures decoded once, as in play
        for (auto _ : state) {
            auto picker = std::make_shared<game::LevelPicker>();
            benchmark::DoNotOptimize(picker->levelIcons.size());
            state.PauseTiming();
            picker->dispose();
            picker.reset();
            app.frame(17);  // the tweens of the dropped tiles end
            state.ResumeTiming();
        }
    }
}

// One read of the progress store, as each tile makes two of them: the file opened and read,
// and its text parsed.
void BM_ReadProgressStore(benchmark::State& state) {
    {
        HeadlessFixture app;
        app.boot([] { game::Utils::initializeGame(); });
        int level = 0;
        for (auto _ : state) benchmark::DoNotOptimize(game::Utils::isLevelLocked(level++ % game::kProgressEntries));
    }
}

// A first start of the program on the headless stage: an empty progress folder, no picture
// decoded yet; the music, the progress file written, the splash built and the first frame
// drawn by the software renderer.
void BM_StartUpToFirstDrawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessFixture app;
        app.backend().setDrawing(true);
        const auto start = std::chrono::steady_clock::now();
        app.boot([] { game::Main::main(); });
        app.frame(17);
        state.SetIterationTime(elapsedNs(start) * 1e-9);
        if (fw::Lib::framesDrawn() != 1) state.SkipWithError("no frame was drawn");
    }
}

BENCHMARK(BM_BusiestLevelFrameSimulation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestLevelFrameDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildLevelPicker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProgressStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpToFirstDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
