#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/soft/SoftCanvas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Lib.h"
#include "platform/display/Sprite.h"
#include "support/HeadlessFixture.h"
#include "support/StageScenes.h"

namespace {

constexpr double kBudgetNs = 1e9 / 60;

// A stage of `count` sprites, each a ball picture over a small fill, each drifting a
// little in its own enter-frame handler, like the balls of a level.
std::vector<fw::SpritePtr> buildStage(int count) {
    auto ball = fw::BitmapData::load("images/ball_red.png");
    std::vector<fw::SpritePtr> sprites;
    for (int i = 0; i < count; ++i) {
        auto s = fw::Lib::current()->addChild(std::make_shared<fw::Sprite>());
        s->x = (i * 37) % 1000;
        s->y = (i * 53) % 740;
        s->graphics.beginFill(0x3366CC, 0.5);
        s->graphics.drawRect(-4, -4, 40, 40);
        s->graphics.endFill();
        auto b = s->addChild(std::make_shared<fw::Bitmap>(ball));
        b->rotation = i % 90;
        b->alpha = 0.8;
        auto* raw = s.get();
        s->addEventListener(fw::Event::ENTER_FRAME, [raw, i](fw::Event&) {
            raw->x = std::fmod(raw->x + 1 + i % 3, 1000.0);
        });
        sprites.push_back(s);
    }
    return sprites;
}

// One frame as the loop runs it: the clock moves 1/60 s, enter-frame reaches every
// sprite, and (when drawing) the software renderer draws the stage.
void runFrames(benchmark::State& state, bool drawing) {
    HeadlessFixture app;
    app.boot();
    app.backend().setDrawing(drawing);
    auto sprites = buildStage(static_cast<int>(state.range(0)));
    double totalNs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        app.frame(17);
        totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    double perFrame = totalNs / static_cast<double>(state.iterations());
    state.counters["ns_per_frame"] = perFrame;
    state.counters["budget_pct"] = 100.0 * perFrame / kBudgetNs;
}

void BM_FrameDrawn(benchmark::State& state) { runFrames(state, true); }
void BM_FrameEnterFrameOnly(benchmark::State& state) { runFrames(state, false); }

}  // namespace

BENCHMARK(BM_FrameDrawn)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEnterFrameOnly)->Arg(500)->Unit(benchmark::kMicrosecond);

namespace {

// The floor of any drawn frame: the whole 1024 x 768 canvas cleared, nothing else.
void BM_CanvasClear(benchmark::State& state) {
    fw::SoftCanvas canvas(1024, 768);
    canvas.setThreads(1);  // one core, as it always was measured
    uint32_t colour = 0;
    for (auto _ : state) {
        canvas.invalidate();  // drawn whole, as if every pixel had changed
        canvas.beginFrame();
        canvas.clear(colour++ & 0xFFFFFF);
        benchmark::DoNotOptimize(canvas.endFrame().data());
    }
}

}  // namespace

BENCHMARK(BM_CanvasClear)->Unit(benchmark::kMicrosecond);

namespace {

// Frame after frame of `draw` on one stage-sized canvas, drawn on up to `threads` threads.
void canvasFrames(benchmark::State& state, int threads, const std::function<void(fw::Canvas&, int)>& draw) {
    fw::SoftCanvas canvas(stage_scenes::kW, stage_scenes::kH);
    canvas.setThreads(threads);
    int frame = 0;
    double written = 0;
    for (auto _ : state) {
        canvas.beginFrame();
        draw(canvas, frame++);
        benchmark::DoNotOptimize(canvas.endFrame().data());
        written += static_cast<double>(canvas.pixelsWritten());
    }
    state.counters["pixels_per_frame"] = written / static_cast<double>(state.iterations());
}

// A frame of a scene change: the picker and a level, both whole-stage, sliding past each
// other while the level's balls come out and fade in (large damage, and many small pieces
// of it), on up to range(0) threads.
void BM_CanvasSlideFrame(benchmark::State& state) {
    stage_scenes::Pictures pictures;
    canvasFrames(state, static_cast<int>(state.range(0)),
                 [&](fw::Canvas& k, int frame) { stage_scenes::slideIntoLevel(k, pictures, frame % 40); });
}

// Where bands start to pay: a translucent panel range(1) pixels wide moving over a still
// backdrop, so each frame redraws a region of about its size, on up to range(0) threads.
void BM_CanvasMovingPanel(benchmark::State& state) {
    stage_scenes::Pictures pictures;
    const int w = static_cast<int>(state.range(1));
    fw::Image panel = canvas_drawing::pattern(w, w * 3 / 4, 5u);
    for (auto& p : panel.argb) p = (p & 0xFFFFFF) | 0xC0000000;
    canvasFrames(state, static_cast<int>(state.range(0)), [&](fw::Canvas& k, int frame) {
        k.clear(0);
        canvas_drawing::picture(k, pictures.picker, 0, 0);
        canvas_drawing::picture(k, pictures.shade, 0, 0);
        canvas_drawing::picture(k, panel, 100 + frame % 50, 100);
    });
}

}  // namespace

BENCHMARK(BM_CanvasSlideFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasMovingPanel)->ArgsProduct({{1, 4}, {200, 300, 450, 700}})->Unit(benchmark::kMicrosecond);
