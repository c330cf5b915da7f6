#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/display/Lib.h"
#include "platform/display/Sprite.h"
#include "support/HeadlessFixture.h"
#include "tween/Actuate.h"

// Cost of one frame (enter-frame dispatch plus the tween runner) with N tweens running,
// each moving three properties of its own sprite back and forth for ever.
static void BM_FrameWithRunningTweens(benchmark::State& state) {
    HeadlessFixture app;
    app.boot();
    std::vector<std::shared_ptr<fw::Sprite>> sprites;
    for (int i = 0; i < state.range(0); ++i) {
        auto s = std::make_shared<fw::Sprite>();
        sprites.push_back(s);
        const double seconds = 2.0 + i % 7 * 0.1;
        tween::Actuate::tween(s, seconds, {{tween::Prop::X, 500}, {tween::Prop::Y, 300}, {tween::Prop::Alpha, 0}})
            .ease(tween::Elastic::easeInOut(1, 0.45))
            .repeat()
            .reflect();
    }
    for (auto _ : state) {
        app.backend().advance(17);
        fw::Lib::frame();
    }
    if (tween::Actuate::activeCount() != sprites.size()) state.SkipWithError("tweens ended early");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
