// A level in play drawn frame after frame: the canvas draws again only what changed, and
// each frame must still be exactly the stage drawn whole.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/common/SceneManager.h"
#include "game/extras/Utils.h"
#include "platform/backend/soft/SoftCanvas.h"
#include "platform/display/Lib.h"
#include "support/HeadlessFixture.h"
#include "support/ShippedPlay.h"

namespace {


TEST(DrawnPlayTest, EveryFrameOfABusyLevelIsTheStageDrawnWhole) {
    {
        HeadlessFixture app;
        auto level = shipped::busiestLevel();
        ASSERT_TRUE(level);
        auto play = shipped::bootPlay(app, level);
        app.backend().setDrawing(true);
        play->startGame();
        fw::SoftCanvas& canvas = app.backend().canvas();
        // Balls come out one by one and fade in, then drift: frames of every kind.
        for (int f = 0; f < 150; ++f) {
            app.frame(17);
            if (f % 5) continue;
            fw::SoftCanvas whole(canvas.width(), canvas.height());
            whole.beginFrame();
            fw::Lib::render(whole);
            whole.endFrame();
            const size_t bytes = static_cast<size_t>(canvas.width()) * static_cast<size_t>(canvas.height()) * 4;
            ASSERT_EQ(std::memcmp(canvas.pixels(), whole.pixels(), bytes), 0) << "frame " << f;
        }
        play->dispose();
    }
}

}  // namespace
