// The canvas draws again only what changed; every frame must still be exactly the frame a
// fresh canvas draws whole from the same calls: no trails, nothing stale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <new>
#include <string>
#include <vector>

#include "platform/backend/soft/SoftCanvas.h"
#include "support/CanvasDrawing.h"

namespace {

constexpr int kW = 320, kH = 240;

using canvas_drawing::disc;
using canvas_drawing::fill;
using canvas_drawing::pattern;
using canvas_drawing::picture;

// One picture's storage: a picture made in it lands where the one before lived.
class Slot {
public:
    Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { free(); }
    fw::Image& make(fw::Image&& from) {
        free();
        image_ = new (bytes_) fw::Image(std::move(from));
        return *image_;
    }
    void free() {
        if (image_) image_->~Image();
        image_ = nullptr;
    }

private:
    alignas(fw::Image) unsigned char bytes_[sizeof(fw::Image)];
    fw::Image* image_ = nullptr;
};

// The pictures the scenes share; `swapped` is remade in the same storage every frame.
struct Pictures {
    fw::Image ball = disc(24, 0xD02040);
    fw::Image ball2 = disc(17, 0x2060E0);
    fw::Image scene = pattern(200, 150, 2654435761u);
    fw::Image backdrop = pattern(kW, kH, 40503u);
    Slot swapped;
};

using Scene = std::function<void(fw::Canvas&, Pictures&, int frame)>;

struct Case {
    std::string name;
    Scene draw;
};

void backdrop(fw::Canvas& k, Pictures& p) {
    k.setClip(nullptr);
    k.clear(0x406080);
    picture(k, p.backdrop, 0, 0);
    fill(k, 0, 100, kW, 40, 0xFFFFFF, 0.3);
}

const std::vector<Case> kCases = {
    {"balls moving",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         for (int i = 0; i < 8; ++i)
             picture(k, i % 2 ? p.ball : p.ball2, std::fmod(10 + i * 37 + f * (1.3 + i * 0.7), kW + 40) - 30,
                     20 + i * 25 + (f * (i + 1)) % 11, 1, i == 3 ? 0.6 : 1);
     }},
    {"pop-up growing",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         double s = 0.1 + 0.13 * f;
         picture(k, p.scene, kW / 2.0 - p.scene.width * s / 2, kH / 2.0 - p.scene.height * s / 2, s);
     }},
    {"fade",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         picture(k, p.scene, 40, 30, 1, std::max(0.0, 1 - f * 0.12));
         fill(k, 0, 0, kW, kH, 0x000000, std::min(1.0, f * 0.09));
     }},
    {"scene slide",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         picture(k, p.backdrop, -kW + f * 37.4, 0);
         picture(k, p.ball, 100, 100);
     }},
    {"rotated picture",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         picture(k, p.scene, 120, 40, 0.6, 0.9, f * 17.0);
         picture(k, p.ball, 150, 120, 1.5, 1, -f * 23.0);
     }},
    {"clip change",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         fw::Rectangle clip{20.0 + f * 9.5, 30, 60.0 + f * 4, 90.0 - f * 7};
         k.setClip(&clip);
         picture(k, p.scene, 10, 10);
         k.setClip(nullptr);
         picture(k, p.ball, 250, 10);
     }},
    {"picture swapped at the same address",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         // The old picture is gone before the new one is made in its place.
         p.swapped.free();
         picture(k, p.swapped.make(pattern(60, 40, 97u + static_cast<uint32_t>(f % 3))), 200, 150);
     }},
    {"stacking order and calls coming and going",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         if (f % 2) picture(k, p.ball, 60, 60);
         picture(k, p.scene, 50, 50, 0.5);
         if (f % 2 == 0) picture(k, p.ball, 60, 60);
         if (f % 3 == 0) fill(k, 200, 20, 50, 50, 0x00FF00, 0.5);
         picture(k, p.ball2, 250, 180);
     }},
    // The backdrop stays put long enough for the canvas to keep it as one picture; then
    // what lies in it changes under the balls and the frame drawn over them.
    {"still layers mended under moving balls",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         if (f >= 40 && f < 44) fill(k, 200, 150, 60, 60, 0xFF00FF);  // comes and goes
         fill(k, 30 + (f / 12) * 11, 60, 40, 120, 0x10C010, 0.7);     // moves every twelfth frame
         picture(k, p.ball, 40 + f * 5.5, 80);
         picture(k, p.ball2, 200, 10 + f * 4.25, 1, 0.8);
         fill(k, 0, 0, kW, 12, 0x202020);  // a still frame over everything
     }},
    {"a still layer that starts to move for good",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         picture(k, p.scene, f < 12 ? 10 : 10 + (f - 12) * 2.0, 20, 1, 0.9);
         picture(k, p.ball, 150 + (f % 9) * 7, 120);
     }},
    {"a clear over the still layers",
     [](fw::Canvas& k, Pictures& p, int f) {
         backdrop(k, p);
         if (f >= 15 && f < 30) k.clear(0x804020);
         picture(k, p.ball2, 20 + f * 6, 200);
     }},
    {"no clear: what is not drawn stays black",
     [](fw::Canvas& k, Pictures& p, int f) {
         fill(k, 10 + f * 5, 10, 100, 80, 0xFFCC00, 0.5);
         picture(k, p.ball, 150, 100 - f * 3);
     }},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SoftCanvasDamageTest : public ::testing::TestWithParam<Case> {};

TEST_P(SoftCanvasDamageTest, EveryFrameMatchesAWholeRedraw) {
    Pictures pictures;
    fw::SoftCanvas canvas(kW, kH);
    canvas.setThreads(4);  // big regions in bands: they must match one pass too
    // Long enough for still layers to settle, be mended, and be given up.
    for (int f = 0; f < 60; ++f) {
        canvas.beginFrame();
        GetParam().draw(canvas, pictures, f);
        canvas.endFrame();

        Pictures again;  // the same calls on a fresh canvas, drawn whole
        fw::SoftCanvas whole(kW, kH);
        whole.setThreads(1);
        whole.beginFrame();
        GetParam().draw(whole, again, f);
        whole.endFrame();

        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (canvas.pixel(x, y) != whole.pixel(x, y) && ++wrong <= 3)
                    ADD_FAILURE() << "frame " << f << ", pixel " << x << "," << y << std::hex << ": 0x"
                                  << canvas.pixel(x, y) << " instead of 0x" << whole.pixel(x, y);
        ASSERT_EQ(wrong, 0) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SoftCanvasDamageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (char ch : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

class SoftCanvasTest : public ::testing::Test {
protected:
    // Draws one frame of the backdrop and a ball at (x, y); returns the damaged regions.
    std::vector<fw::PixelRect> frameWithBallAt(double x, double y) {
        canvas.beginFrame();
        backdrop(canvas, pictures);
        picture(canvas, pictures.ball, x, y);
        return canvas.endFrame();
    }
    static long area(const std::vector<fw::PixelRect>& rects) {
        long sum = 0;
        for (const auto& r : rects) sum += static_cast<long>(r.w) * r.h;
        return sum;
    }

    Pictures pictures;
    fw::SoftCanvas canvas{kW, kH};
};

TEST_F(SoftCanvasTest, TheFirstFrameIsDrawnWholeAndTheSameFrameAgainChangesNothing) {
    EXPECT_EQ(frameWithBallAt(50, 50), (std::vector<fw::PixelRect>{{0, 0, kW, kH}}));
    std::vector<uint32_t> before(canvas.pixels(), canvas.pixels() + kW * kH);
    EXPECT_TRUE(frameWithBallAt(50, 50).empty());
    EXPECT_EQ(std::vector<uint32_t>(canvas.pixels(), canvas.pixels() + kW * kH), before);
}

TEST_F(SoftCanvasTest, AMovedBallDamagesOnlyWhereItWasAndWhereItIs) {
    frameWithBallAt(50, 50);
    auto rects = frameWithBallAt(53, 51);
    ASSERT_FALSE(rects.empty());
    fw::PixelRect both{50, 50, 27, 25};  // the old and new squares of the 24-pixel ball
    for (const auto& r : rects) {
        EXPECT_GE(r.x, both.x);
        EXPECT_GE(r.y, both.y);
        EXPECT_LE(r.x + r.w, both.x + both.w);
        EXPECT_LE(r.y + r.h, both.y + both.h);
    }
    // Two balls far apart are two small regions, not the box around both.
    frameWithBallAt(10, 10);
    canvas.beginFrame();
    backdrop(canvas, pictures);
    picture(canvas, pictures.ball, 12, 10);
    picture(canvas, pictures.ball2, 280, 200);
    EXPECT_LT(area(canvas.endFrame()), 2 * 30 * 30);
}

TEST_F(SoftCanvasTest, InvalidateDrawsTheNextFrameWhole) {
    frameWithBallAt(50, 50);
    canvas.invalidate();
    EXPECT_EQ(frameWithBallAt(50, 50), (std::vector<fw::PixelRect>{{0, 0, kW, kH}}));
}

TEST_F(SoftCanvasTest, ARegionIsNeverOutsideTheCanvas) {
    frameWithBallAt(-10, -10);
    for (const auto& r : frameWithBallAt(kW - 5, kH - 5)) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, kW);
        EXPECT_LE(r.y + r.h, kH);
    }
}

// A picture made where a freed one lived is a new picture.
TEST(ImageGenerationTest, EveryPictureHasItsOwnGeneration) {
    Slot slot;
    fw::Image& first = slot.make(fw::Image());
    const uint64_t generation = first.generation;
    slot.free();
    fw::Image& second = slot.make(fw::Image());
    ASSERT_EQ(&second, &first);
    EXPECT_NE(second.generation, generation);
}

}  // namespace
