#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/common/SceneManager.h"
#include "game/common/SoundManager.h"
#include "game/extras/Utils.h"
#include "platform/display/Lib.h"
#include "support/HeadlessFixture.h"
#include "tween/Actuate.h"

namespace {

constexpr double kBudgetNs = 1e9 / 60;

// 40 balls of five colours behind four barriers, on a timed level long enough never to
// run out, so every frame also runs the zone test of every ball.
std::shared_ptr<game::Level> crowdedLevel() {
    auto level = std::make_shared<game::Level>("Bench", "n_a", 1000000);
    level->setSeed(123);
    const char* colours[] = {"red", "pink", "orange", "purple", "darkgreen"};
    for (const char* c : colours) level->addZoneColor(c);
    for (int i = 0; i < 40; ++i) level->addBall(colours[i % 5], 1.0, 1.5, 0);
    for (int i = 0; i < 4; ++i) level->addBarrier(160);
    return level;
}

// One play frame as the loop runs it: 17 ms on the clock, the barriers and balls moved,
// bounced and zone-tested, and (when drawing) the whole stage rendered.
void playFrames(benchmark::State& state, bool drawing) {
    {
        HeadlessFixture app;
        std::shared_ptr<game::Game> play;
        app.boot([&] {
            play = std::make_shared<game::Game>(fw::Point(30, 30), fw::Point(994, 678));
            play->initializeGame(crowdedLevel());
            game::SceneManager::getInstance().runWithScene(play);
        });
        play->startGame();
        app.advance(5000);  // every ball out and faded in
        app.backend().setDrawing(drawing);
        double totalNs = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            app.frame(17);
            totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        }
        if (!play->hasEventListener("enterFrame")) state.SkipWithError("the level ended during the run");
        state.counters["balls"] = static_cast<double>(play->balls.size());
        // Share of the 1/60 s frame budget one play frame takes.
        state.counters["budget_pct"] = 100.0 * totalNs / static_cast<double>(state.iterations()) / kBudgetNs;
        play->dispose();
    }
}

void BM_PlayFrameSimulation(benchmark::State& state) { playFrames(state, false); }
void BM_PlayFrameDrawn(benchmark::State& state) { playFrames(state, true); }

BENCHMARK(BM_PlayFrameSimulation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
