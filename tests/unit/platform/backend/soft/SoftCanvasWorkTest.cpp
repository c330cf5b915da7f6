// However the damage of a frame falls (large, or broken into many pieces), the canvas
// writes about as many pixels as one whole redraw of that frame at most, and the frame is
// still exactly the whole redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/soft/SoftCanvas.h"
#include "support/StageScenes.h"

namespace {

using stage_scenes::kH;
using stage_scenes::kW;
using stage_scenes::Pictures;

// The most a frame may write, against a whole redraw of the same frame.
constexpr double kMostWork = 1.5;

using Scene = std::function<void(fw::Canvas&, const Pictures&, int frame)>;

struct Case {
    std::string name;
    int frames;
    Scene draw;
};

const std::vector<Case> kCases = {
    // Two whole-stage scenes sliding, balls fading in as the level comes, then settling.
    {"slide into a level with balls fading in", 70, stage_scenes::slideIntoLevel},
    // The picker's tiles drop in one after another over a still backdrop.
    {"tiles dropping in", 80, stage_scenes::tilesDroppingIn},
    // A wipe of bars across and down the stage, each fading its own way: the damaged
    // rectangles cross one another, and none is close enough to another to be joined.
    {"bars across and down", 30,
     [](fw::Canvas& k, const Pictures& p, int f) {
         k.clear(0);
         canvas_drawing::picture(k, p.picker, 0, 0);
         for (int i = 0; i < 16; ++i) {
             canvas_drawing::fill(k, i * 64, 0, 56, kH, 0xFFFFFF, 0.1 + 0.02 * ((f + i) % 20));
             canvas_drawing::fill(k, 0, i * 48, kW, 40, 0x000000, 0.1 + 0.02 * ((f + 3 * i) % 20));
         }
     }},
    // Small balls scattered over a plain colour, some resting and many drifting: many
    // small damaged areas, and the resting ones below invite keeping them as a layer.
    {"many small balls over a plain colour", 40,
     [](fw::Canvas& k, const Pictures& p, int f) {
         k.clear(0x336699);
         for (int i = 0; i < 170; ++i) {
             const bool resting = i < 60;
             const double dx = resting ? 0 : f * ((i % 5) - 2) * 2.3, dy = resting ? 0 : f * ((i % 3) - 1) * 1.7;
             canvas_drawing::picture(k, p.ball, (i * 97) % 980 + dx, (i * 61) % 720 + dy, 0.5, i % 4 ? 1 : 0.6);
         }
     }},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SoftCanvasWorkTest : public ::testing::TestWithParam<Case> {};

TEST_P(SoftCanvasWorkTest, NoFrameWritesMuchMoreThanAWholeRedraw) {
    Pictures pictures;
    fw::SoftCanvas canvas(kW, kH);
    canvas.setThreads(4);  // big regions in bands, however many cores this machine has
    double worst = 0;
    for (int f = 0; f < GetParam().frames; ++f) {
        canvas.beginFrame();
        GetParam().draw(canvas, pictures, f);
        canvas.endFrame();

        fw::SoftCanvas whole(kW, kH);
        whole.setThreads(1);  // one pass
        whole.beginFrame();
        GetParam().draw(whole, pictures, f);
        whole.endFrame();

        ASSERT_EQ(std::memcmp(canvas.pixels(), whole.pixels(), sizeof(uint32_t) * kW * kH), 0) << "frame " << f;
        const double ratio = static_cast<double>(canvas.pixelsWritten()) / static_cast<double>(whole.pixelsWritten());
        worst = std::max(worst, ratio);
        EXPECT_LE(ratio, kMostWork) << "frame " << f << ": " << canvas.pixelsWritten() << " pixels written, "
                                    << whole.pixelsWritten() << " by a whole redraw";
    }
    RecordProperty("worst_ratio", std::to_string(worst));
}

// The number of threads changes nothing but the time: the same regions, the same pixels
// written, the same pixels.
TEST_P(SoftCanvasWorkTest, AnyNumberOfThreadsDrawsTheSameFrames) {
    Pictures pictures;
    std::vector<std::unique_ptr<fw::SoftCanvas>> canvases;
    for (int threads : {1, 2, 3, 4}) {
        canvases.push_back(std::make_unique<fw::SoftCanvas>(kW, kH));
        canvases.back()->setThreads(threads);
    }
    for (int f = 0; f < GetParam().frames; ++f) {
        std::vector<std::vector<fw::PixelRect>> damage;
        for (auto& canvas : canvases) {
            canvas->beginFrame();
            GetParam().draw(*canvas, pictures, f);
            damage.push_back(canvas->endFrame());
        }
        for (size_t i = 1; i < canvases.size(); ++i) {
            ASSERT_EQ(damage[i], damage[0]) << "frame " << f << ", " << i + 1 << " threads";
            ASSERT_EQ(canvases[i]->pixelsWritten(), canvases[0]->pixelsWritten()) << "frame " << f;
            ASSERT_EQ(std::memcmp(canvases[i]->pixels(), canvases[0]->pixels(), sizeof(uint32_t) * kW * kH), 0)
                << "frame " << f << ", " << i + 1 << " threads";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SoftCanvasWorkTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (char ch : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

}  // namespace
