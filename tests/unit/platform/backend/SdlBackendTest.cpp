#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlEventInjector.h"
#include "platform/system/Log.h"
#include "support/ScopedEnv.h"
#include "platform/runtime/Runtime.h"
#include "support/WavWriter.h"

namespace {

using fw::InputEvent;
using fw::InputKind;
using fw::SdlEventInjector;

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Log::setSink([this](const std::string& line) { log.push_back(line); });
        dir = std::filesystem::temp_directory_path() / ("plumix-sdl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
    }

    std::unique_ptr<fw::SdlBackend> openBackend() {
        auto b = std::make_unique<fw::SdlBackend>();
        b->open({1024, 768, 60, 0xFFFFFF, 12, "Plumix", "com.dorvix.plumix"});
        std::vector<InputEvent> startup;
        b->pumpInput(startup);  // the window's own events
        return b;
    }

    // Waits (a few seconds at most) for the mixer to report `id` as finished.
    static bool finishes(fw::SdlBackend& b, int id, int patienceMs = 5000) {
        for (int waited = 0; waited < patienceMs; waited += 10) {
            for (int done : b.finishedChannels())
                if (done == id) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    fw::Runtime runtime;  // keeps the log sink
    std::vector<std::string> log;
    std::filesystem::path dir;
};

TEST_F(SdlBackendTest, OpeningWithoutADisplayRaisesAClearError) {
    // No such driver at all; and a fallback to the unseen offscreen driver, which would
    // leave the game running where no one can see or close it: after a named display
    // turned us away, or with none named.
    struct Case {
        const char* drivers;
        const char* display;
        std::string line;  // empty: SDL's own words follow ours
    };
    const Case cases[] = {
        {"nonesuch", ":987", ""},
        {"x11,offscreen", ":987", "Cannot open the window: the display :987 (DISPLAY) refused the connection"},
        {"x11,offscreen", nullptr, "Cannot open the window: no display (SDL offers only its offscreen driver)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.drivers) + ", DISPLAY " + (c.display ? c.display : "unset"));
        ScopedEnv drivers("SDL_VIDEODRIVER", c.drivers);
        ScopedEnv x11("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        fw::SdlBackend b;
        try {
            b.open({});
            ADD_FAILURE() << "opened a window without a display";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Cannot open the window", 0), 0u) << e.what();
            if (!c.line.empty()) {
                EXPECT_EQ(e.what(), c.line);
            }
        }
    }
}

TEST_F(SdlBackendTest, MouseAndFingerEventsBecomeInputOnceEach) {
    auto b = openBackend();
    SdlEventInjector::mouse(InputKind::MouseDown, 10, 20);
    SdlEventInjector::mouse(InputKind::MouseDown, 30, 40, true);  // SDL's copy of a finger
    SdlEventInjector::mouse(InputKind::MouseMove, 11, 21);
    SdlEventInjector::mouse(InputKind::MouseMove, 31, 41, true);
    SdlEventInjector::mouse(InputKind::MouseUp, 12, 22);
    SdlEventInjector::finger(InputKind::FingerDown, 0.5, 0.25, 9);
    SdlEventInjector::finger(InputKind::FingerMove, 0.25, 0.5, 9);
    SdlEventInjector::finger(InputKind::FingerUp, 1.0, 1.0, 9);

    std::vector<InputEvent> got;
    ASSERT_TRUE(b->pumpInput(got));

    struct Want {
        InputKind kind;
        double x, y;
        long long finger;
    };
    const Want want[] = {{InputKind::MouseDown, 10, 20, 0},     {InputKind::MouseMove, 11, 21, 0},
                         {InputKind::MouseUp, 12, 22, 0},       {InputKind::FingerDown, 512, 192, 9},
                         {InputKind::FingerMove, 256, 384, 9},  {InputKind::FingerUp, 1024, 768, 9}};
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_DOUBLE_EQ(got[i].x, want[i].x);
        EXPECT_DOUBLE_EQ(got[i].y, want[i].y);
        EXPECT_EQ(got[i].fingerId, want[i].finger);
    }
}

// A resized window shows the stage scaled to fit with bars on the two sides left over;
// mouse positions (window pixels) and finger positions (shares of the window) come back
// in stage pixels, and a press on a bar lands outside the stage.
TEST_F(SdlBackendTest, InputOfAResizedWindowComesBackInStagePixels) {
    struct Case {
        int windowW, windowH;
        int x, y;  // in the window
        double stageX, stageY;
    };
    const Case cases[] = {
        {1024, 768, 10, 20, 10, 20},
        // wider than the stage: x 1.171875, bars of 200 left and right
        {1600, 900, 800, 750, 512, 640},
        {1600, 900, 100, 450, -100 / 1.171875, 384},
        {1600, 900, 1500, 0, 1300 / 1.171875, 0},
        // taller: x 0.78125, bars of 150 above and below
        {800, 900, 400, 650, 512, 640},
        {800, 900, 400, 50, 512, -128},
        {800, 900, 0, 899, 0, 749 / 0.78125},
    };
    auto b = openBackend();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + " x " + std::to_string(c.windowH) + " at " +
                     std::to_string(c.x) + ", " + std::to_string(c.y));
        SdlEventInjector::resized(c.windowW, c.windowH);
        SdlEventInjector::mouse(InputKind::MouseDown, c.x, c.y);
        SdlEventInjector::mouse(InputKind::MouseMove, c.x, c.y);
        SdlEventInjector::finger(InputKind::FingerDown, static_cast<double>(c.x) / c.windowW,
                                 static_cast<double>(c.y) / c.windowH, 4);
        std::vector<InputEvent> got;
        ASSERT_TRUE(b->pumpInput(got));
        ASSERT_EQ(got.size(), 4u);
        EXPECT_EQ(got[0].kind, InputKind::Resize);
        EXPECT_EQ(got[0].x, c.windowW);
        EXPECT_EQ(got[0].y, c.windowH);
        for (size_t i = 1; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            // finger shares travel as floats
            double tolerance = got[i].kind == InputKind::FingerDown ? 1e-3 : 1e-9;
            EXPECT_NEAR(got[i].x, c.stageX, tolerance);
            EXPECT_NEAR(got[i].y, c.stageY, tolerance);
        }
    }
}

TEST_F(SdlBackendTest, WaitingKeepsTheEventThatEndedTheWait) {
    auto b = openBackend();
    SdlEventInjector::mouse(InputKind::MouseDown, 5, 6);
    b->waitEvent(2000);
    std::vector<InputEvent> got;
    b->pumpInput(got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, InputKind::MouseDown);
}

// A window that only lost the focus is still on screen and keeps drawing; a minimised
// one gets no frames until it is restored.
TEST_F(SdlBackendTest, OnlyAMinimisedWindowStopsDrawing) {
    using Change = SdlEventInjector::WindowChange;
    auto b = openBackend();
    std::vector<InputEvent> got;
    SdlEventInjector::window(Change::FocusLost);
    b->pumpInput(got);
    EXPECT_TRUE(b->active());
    SdlEventInjector::window(Change::Minimised);
    b->pumpInput(got);
    EXPECT_FALSE(b->active());
    SdlEventInjector::window(Change::Restored);
    b->pumpInput(got);
    EXPECT_TRUE(b->active());
}

TEST_F(SdlBackendTest, QuitEndsTheLoop) {
    auto b = openBackend();
    SdlEventInjector::quit();
    std::vector<InputEvent> got;
    EXPECT_FALSE(b->pumpInput(got));
}

TEST_F(SdlBackendTest, WithoutASoundDeviceTheGameRunsSilently) {
    ScopedEnv noSound("SDL_AUDIODRIVER", "nonesuch");
    auto b = openBackend();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("No sound"), std::string::npos) << log[0];

    auto sound = b->loadSound(writeWav((dir / "a.wav").string()), false);
    ASSERT_TRUE(sound);
    EXPECT_EQ(b->playSound(sound, 0, 0, 1, 0), -1);
    EXPECT_FALSE(b->loadSound((dir / "missing.wav").string(), false));
    ASSERT_NE(b->beginFrame(), nullptr);  // the window still draws
    b->endFrame();
}

TEST_F(SdlBackendTest, EffectsAreDecodedOnceAndEffectsAndMusicReportTheirEnd) {
    auto b = openBackend();
    std::string path = writeWav((dir / "a.wav").string());
    auto effect = b->loadSound(path, false);
    ASSERT_TRUE(effect);
    EXPECT_EQ(b->loadSound(path, false), effect);
    EXPECT_FALSE(b->loadSound((dir / "missing.wav").string(), false));

    for (bool music : {false, true}) {
        SCOPED_TRACE(music ? "music" : "effect");
        auto sound = b->loadSound(path, music);
        ASSERT_TRUE(sound);
        int id = b->playSound(sound, 0, 0, 0.5, 0.25);
        ASSERT_GE(id, 0);
        EXPECT_TRUE(finishes(*b, id));
    }
}

TEST_F(SdlBackendTest, AStoppedSoundIsNotReportedAsFinishedAndIdsAreNotReused) {
    auto b = openBackend();
    auto sound = b->loadSound(writeWav((dir / "a.wav").string()), false);
    int looping = b->playSound(sound, 0, -1, 1, 0);
    ASSERT_GE(looping, 0);
    b->stopChannel(looping);
    int next = b->playSound(sound, 0, 0, 1, 0);  // may reuse the mixer's channel
    ASSERT_GE(next, 0);
    EXPECT_NE(next, looping);
    EXPECT_TRUE(finishes(*b, next));
    EXPECT_TRUE(b->finishedChannels().empty());
    b->stopChannel(next);  // already over: nothing happens
}

// The window is sent only what changed: a frame like the one before sends nothing. The
// first frame says which way frames reach the window (the dummy driver has no GL).
TEST_F(SdlBackendTest, AFrameThatChangedNothingSendsNothingToTheWindow) {
    auto b = openBackend();
    ASSERT_NE(b->presenter(), nullptr);
    auto draw = [&](double left) {
        fw::Canvas* canvas = b->beginFrame();
        ASSERT_NE(canvas, nullptr);
        canvas->clear(0xFFFFFF);
        const fw::Point square[4] = {{left, 10}, {left + 20, 10}, {left + 20, 30}, {left, 30}};
        canvas->fillQuad(square, 0x00AA00, 1);
        b->endFrame();
    };
    draw(10);
    ASSERT_EQ(b->presenter()->sent().updates, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("surface"), std::string::npos) << log[0];
    draw(10);
    EXPECT_EQ(b->presenter()->sent().updates, 1);
    draw(14);
    EXPECT_EQ(b->presenter()->sent().updates, 2);
    EXPECT_EQ(b->presenter()->sent().whole, 1);
    EXPECT_EQ(log.size(), 1u);
}

// A loop asleep on a still screen must hear of a sound's end at once, not when its wait
// runs out: the end wakes the wait.
TEST_F(SdlBackendTest, ASoundsEndEndsTheLoopsWait) {
    auto b = openBackend();
    for (bool music : {false, true}) {
        SCOPED_TRACE(music ? "music" : "effect");
        auto played = b->loadSound(writeWav((dir / (music ? "m.wav" : "e.wav")).string()), music);
        int id = b->playSound(played, 0, 0, 1, 0);
        ASSERT_GE(id, 0);
        std::vector<int> done;
        const auto start = std::chrono::steady_clock::now();
        // The sound lasts 10 ms; a wait that is not woken lasts a minute.
        while (done.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(50)) {
            b->waitEvent(60000);
            done = b->finishedChannels();
            std::vector<InputEvent> ignored;
            b->pumpInput(ignored);  // takes the wake-up; it is no input
            EXPECT_TRUE(ignored.empty());
        }
        EXPECT_EQ(done, std::vector<int>{id});
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50));
    }
}

// The window asks for a frame while it waits for its whole picture: after it opens, and
// whenever it lost its contents.
TEST_F(SdlBackendTest, AWindowThatLostItsPictureAsksForAFrame) {
    auto b = openBackend();
    EXPECT_TRUE(b->wantsFrame());
    b->beginFrame();
    b->endFrame();
    EXPECT_FALSE(b->wantsFrame());
    SdlEventInjector::window(SdlEventInjector::WindowChange::Exposed);
    std::vector<InputEvent> got;
    b->pumpInput(got);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(b->wantsFrame());
    b->beginFrame();
    b->endFrame();
    EXPECT_FALSE(b->wantsFrame());
}

TEST_F(SdlBackendTest, OnlyAWebAddressOfTheOpenRequestIsOpened) {
    fw::SdlBackend b;  // no window needed
    const std::pair<const char*, const char*> ignored[] = {
        {"palm://com.palm.applicationManager/open", R"({"target":"file:///etc/passwd"})"},
        {"palm://com.palm.applicationManager/open", R"({"target":"ftp://example.com/file"})"},
        {"palm://com.palm.applicationManager/open", R"({"target":42})"},
        {"palm://com.palm.applicationManager/open", "not json"},
        {"palm://com.palm.applicationManager/launch", R"({"target":"https://example.com/"})"},
    };
    for (auto& [method, params] : ignored) {
        log.clear();
        b.serviceCall(method, params);
        ASSERT_EQ(log.size(), 1u) << params;
        EXPECT_NE(log[0].find("ignored"), std::string::npos) << log[0];
    }
}

}  // namespace
