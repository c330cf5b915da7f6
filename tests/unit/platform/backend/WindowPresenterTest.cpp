/*
 * Checks how the present path is chosen and what a WindowPresenter puts in an SDL window.
 * choosePresentPath takes the setting, a probe that reports the GL renderer name and, optionally,
 * a check for a graphics device; it returns the path, a reason and any error. The WindowPresenter
 * tests run on SDL's dummy driver and draw from a fixture stage buffer of 64 x 48 pixels. They
 * pass damage rectangles to present() and read the cumulative sent() counters, the letterbox and
 * the window surface's pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/PresentChoice.h"
#include "platform/backend/sdl/WindowPresenter.h"
#include "support/ScopedEnv.h"

namespace {

using fw::PixelRect;
using fw::PresentPath;

// --- which path --------------------------------------------------------------------------

TEST(PresentChoiceTest, TheRendererOrTheSettingDecides) {
    // A null forced means the setting is unset, a renderer of nullopt means no GL context could be
    // made, and probes says whether the probe should be called.
    struct Case {
        const char* forced;
        std::optional<std::string> renderer;
        PresentPath want;
        bool probes;
    };
    const Case cases[] = {
        {nullptr, "llvmpipe (LLVM 15.0.6, 256 bits)", PresentPath::Surface, true},
        {nullptr, "softpipe", PresentPath::Surface, true},
        {nullptr, "Software Rasterizer (SWRAST)", PresentPath::Surface, true},
        {nullptr, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", PresentPath::Gpu, true},
        {nullptr, "NVIDIA GeForce GTX 1060/PCIe/SSE2", PresentPath::Gpu, true},
        {nullptr, std::nullopt, PresentPath::Surface, true},
        {"", "AMD Radeon RX 580", PresentPath::Gpu, true},
        {"gpu", "llvmpipe (LLVM 15.0.6, 256 bits)", PresentPath::Gpu, false},
        {"gpu", std::nullopt, PresentPath::Gpu, false},
        {"surface", "NVIDIA GeForce GTX 1060/PCIe/SSE2", PresentPath::Surface, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.forced ? c.forced : "(unset)") + " / " + c.renderer.value_or("(no GL)"));
        bool probed = false;
        // The probe only records that it ran, so the test can tell whether choosePresentPath made
        // a GL context.
        auto choice = fw::choosePresentPath(c.forced, [&] {
            probed = true;
            return c.renderer;
        });
        EXPECT_EQ(choice.path, c.want);
        EXPECT_EQ(probed, c.probes);  // a forced path makes no GL context
        EXPECT_TRUE(choice.error.empty()) << choice.error;
        // Every choice must give a reason, whether it was forced or detected.
        EXPECT_FALSE(choice.reason.empty());
    }
}

// Without a graphics device GL can only run on the processor: no GL context is made to
// find that out (it costs about as much as opening the window). A setting still wins.
TEST(PresentChoiceTest, AMachineWithoutAGraphicsDeviceTakesTheSurfaceWithoutProbing) {
    // The device check says there is no device, so only "gpu" forces the GPU path. The unknown
    // "fast" falls back to the surface, and no case calls the probe.
    for (const char* forced : {static_cast<const char*>(nullptr), "gpu", "fast"}) {
        SCOPED_TRACE(forced ? forced : "(unset)");
        bool probed = false;
        auto choice = fw::choosePresentPath(
            forced,
            [&] {
                probed = true;
                return std::optional<std::string>("AMD Radeon RX 580");
            },
            [] { return false; });
        EXPECT_EQ(choice.path, forced && std::string(forced) == "gpu" ? PresentPath::Gpu : PresentPath::Surface);
        EXPECT_FALSE(probed);
    }
    // With a device present and no setting, the probe runs and its hardware renderer picks the GPU
    // path.
    auto withDevice = fw::choosePresentPath(nullptr, [] { return std::optional<std::string>("AMD Radeon RX 580"); },
                                            [] { return true; });
    EXPECT_EQ(withDevice.path, PresentPath::Gpu);
}

TEST(PresentChoiceTest, AnUnknownSettingIsAnErrorAndDetectionStillDecides) {
    // "GPU" and "surface " are refused, so a setting must match exactly, in case and with no extra
    // spaces.
    for (const char* forced : {"fast", "GPU", "surface "}) {
        SCOPED_TRACE(forced);
        auto choice = fw::choosePresentPath(forced, [] { return std::optional<std::string>("AMD Radeon RX 580"); });
        // The error quotes the refused setting, and the detected renderer still chooses the path.
        EXPECT_NE(choice.error.find(forced), std::string::npos) << choice.error;
        EXPECT_EQ(choice.path, PresentPath::Gpu);
    }
}

// --- what reaches the window (SDL's dummy driver keeps the window surface in memory) -------

constexpr int kStageW = 64, kStageH = 48;
constexpr uint32_t kBackground = 0x336699, kOld = 0xFF102030u, kNew = 0xFFE0C0A0u;

class WindowPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("presenter", 0, 0, kStageW, kStageH, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        stage.assign(static_cast<size_t>(kStageW) * kStageH, kOld);
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    fw::StagePicture picture() const { return {stage.data(), kStageW, kStageH}; }
    void paint(const PixelRect& r, uint32_t argb) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) stage[static_cast<size_t>(y) * kStageW + x] = argb;
    }
    uint32_t shown(int x, int y) const {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        // Only the low 24 colour bits are compared, so kBackground, which has no alpha byte, can
        // be checked against the stage's opaque colours.
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    void resize(int w, int h) {
        SDL_SetWindowSize(window, w, h);
        SDL_PumpEvents();
    }

    // Members are built before SetUp runs, so the dummy driver is already named when
    // SDL_InitSubSystem is called, and it stays set until after TearDown.
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    SDL_Window* window = nullptr;
    std::vector<uint32_t> stage;
};

TEST_F(WindowPresenterTest, ADamagedRectReachesTheWindowScaledIntoItsLetterbox) {
    struct Case {
        int windowW, windowH;
        int boxX, boxY, scale;
    };
    // Exactly the stage; twice its size; bars left and right; bars above and below.
    const Case cases[] = {{64, 48, 0, 0, 1}, {128, 96, 0, 0, 2}, {96, 48, 16, 0, 1}, {128, 128, 0, 16, 2}};
    // A window of 96 x 48 keeps scale 1 and leaves (96 - 64) / 2 = 16 columns of bars on each
    // side. A window of 128 x 128 takes scale min(2, 2) = 2, so the box is 96 high and sits (128 -
    // 96) / 2 = 16 rows down.
    const PixelRect damaged{10, 5, 4, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        stage.assign(stage.size(), kOld);
        resize(c.windowW, c.windowH);
        // The presenter is made after the resize, so its first frame already sees the new window
        // size.
        fw::WindowPresenter presenter(window, PresentPath::Surface, kBackground, false);
        presenter.present(picture(), {});  // the first frame goes whole, bars included
        ASSERT_EQ(presenter.sent().whole, 1);
        EXPECT_EQ(shown(c.boxX, c.boxY), kOld & 0xFFFFFF);
        if (c.boxX > 0) {
            EXPECT_EQ(shown(c.boxX - 1, c.windowH / 2), kBackground);
        }
        if (c.boxY > 0) {
            EXPECT_EQ(shown(c.windowW / 2, c.boxY - 1), kBackground);
        }

        paint(damaged, kNew);
        presenter.present(picture(), {damaged});
        // The counters add up across presents: one more update and one more rect, and whole stays
        // at 1 because the damage went alone.
        EXPECT_EQ(presenter.sent().updates, 2);
        EXPECT_EQ(presenter.sent().rects, 2);
        EXPECT_EQ(presenter.sent().whole, 1);
        for (int y = 0; y < c.windowH; ++y)
            for (int x = 0; x < c.windowW; ++x) {
                // A window pixel maps to the stage by removing the box offset and dividing by the
                // scale. At scale 2, window x 21 gives stage x 10, the damage's first column.
                const int sx = x - c.boxX, sy = y - c.boxY;
                const bool inBox = sx >= 0 && sy >= 0 && sx < kStageW * c.scale && sy < kStageH * c.scale;
                const bool inDamage = inBox && sx / c.scale >= damaged.x && sx / c.scale < damaged.x + damaged.w &&
                                      sy / c.scale >= damaged.y && sy / c.scale < damaged.y + damaged.h;
                const uint32_t want = !inBox ? kBackground : inDamage ? (kNew & 0xFFFFFF) : (kOld & 0xFFFFFF);
                ASSERT_EQ(shown(x, y), want) << "at " << x << "," << y;
            }
    }
}

TEST_F(WindowPresenterTest, NothingIsSentWhenNothingChangedAndLostContentsAreSentWhole) {
    for (PresentPath path : {PresentPath::Surface, PresentPath::Gpu}) {
        SCOPED_TRACE(fw::presentPathName(path));
        fw::WindowPresenter presenter(window, path, kBackground, false);
        presenter.present(picture(), {});
        ASSERT_EQ(presenter.sent().updates, 1);
        presenter.present(picture(), {});
        // A rect of zero width and a rect starting at the stage's right edge touch no stage pixel,
        // so nothing is sent.
        presenter.present(picture(), {{0, 0, 0, 5}, {kStageW, 0, 3, 3}});  // nothing on the stage
        EXPECT_EQ(presenter.sent().updates, 1);

        // An exposed event makes the next present send the whole picture, even with no damage.
        SDL_Event expose{};
        expose.type = SDL_WINDOWEVENT;
        expose.window.event = SDL_WINDOWEVENT_EXPOSED;
        expose.window.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&expose);
        presenter.present(picture(), {});
        EXPECT_EQ(presenter.sent().updates, 2);
        EXPECT_EQ(presenter.sent().whole, 2);
        // Once the whole picture has been resent, a frame with no damage sends nothing again.
        presenter.present(picture(), {});
        EXPECT_EQ(presenter.sent().updates, 2);

        presenter.present(picture(), {{1, 2, 3, 4}});
        EXPECT_EQ(presenter.sent().updates, 3);
        EXPECT_EQ(presenter.sent().whole, 2);
        // Empties the event queue so that nothing from this path's pass reaches the next path's
        // presenter.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

TEST_F(WindowPresenterTest, AResizedWindowGetsTheWholePictureOnceAtItsNewScale) {
    fw::WindowPresenter presenter(window, PresentPath::Surface, kBackground, false);
    paint({0, 0, 1, 1}, kNew);
    presenter.present(picture(), {});
    // Doubling the window raises the scale to 2, so the whole picture goes once more on the next
    // present.
    resize(kStageW * 2, kStageH * 2);
    presenter.present(picture(), {});
    EXPECT_EQ(presenter.sent().whole, 2);
    EXPECT_EQ(presenter.letterbox().scale, 2);
    // The one painted stage pixel now covers window pixels 0 to 1, so (1, 1) is new and (2, 2) is
    // still old.
    EXPECT_EQ(shown(1, 1), kNew & 0xFFFFFF);
    EXPECT_EQ(shown(2, 2), kOld & 0xFFFFFF);
    presenter.present(picture(), {});
    EXPECT_EQ(presenter.sent().updates, 2);
}

}  // namespace
