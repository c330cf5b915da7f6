// Starting the video driver when a busy display turns the first connection away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/sdl/VideoStart.h"
#include "support/ScopedEnv.h"

namespace {

using fw::VideoTry;

// A stand-in for the driver: answers the tries in turn (the last answer repeats) and
// keeps a log of what was asked of it.
struct Driver {
    std::vector<bool> answers;
    int tries = 0, undos = 0, pausedMs = 0;
    VideoTry attempt() {
        const bool ok = answers[std::min<size_t>(static_cast<size_t>(tries), answers.size() - 1)];
        ++tries;
        if (ok) return {true, ""};
        return {false, "Cannot open the window: no display (try " + std::to_string(tries) + ")"};
    }
    VideoTry start(bool named) {
        return fw::startVideo([this] { return attempt(); }, [this] { ++undos; },
                              [this](int ms) { pausedMs += ms; }, named);
    }
};

TEST(VideoStartTest, ANamedDisplayIsTriedAgainForAboutASecondAndAnAbsentOneIsNot) {
    struct Case {
        const char* what;
        bool named;
        std::vector<bool> answers;
        bool ok;
        int tries, undos, pausedMs;
        std::string error;
    };
    const Case cases[] = {
        {"up at once", true, {true}, true, 1, 0, 0, ""},
        {"reset twice, then up", true, {false, false, true}, true, 3, 2, 400, ""},
        {"never comes", true, {false}, false, 6, 5, 1000, "Cannot open the window: no display (try 6)"},
        {"no display named", false, {false, true}, false, 1, 0, 0, "Cannot open the window: no display (try 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Driver driver{c.answers};
        const VideoTry got = driver.start(c.named);
        EXPECT_EQ(got.ok, c.ok);
        EXPECT_EQ(got.error, c.error);
        EXPECT_EQ(driver.tries, c.tries);
        // Every failed try is shut down before the next; the last one is the caller's.
        EXPECT_EQ(driver.undos, c.undos);
        EXPECT_EQ(driver.pausedMs, c.pausedMs);
    }
}

// The refusal names every display that was named, and which variable named it.
TEST(VideoStartTest, EitherDisplayVariableNamesADisplayAndARefusalSaysWhich) {
    struct Case {
        const char* x11;
        const char* wayland;
        bool named;
        std::string refused;
    };
    const Case cases[] = {
        {":0", nullptr, true, "Cannot open the window: the display :0 (DISPLAY) refused the connection"},
        {nullptr, "wayland-0", true,
         "Cannot open the window: the display wayland-0 (WAYLAND_DISPLAY) refused the connection"},
        {"", "wayland-1", true,
         "Cannot open the window: the display wayland-1 (WAYLAND_DISPLAY) refused the connection"},
        {":1", "wayland-1", true,
         "Cannot open the window: the displays :1 (DISPLAY) and wayland-1 (WAYLAND_DISPLAY) refused the connection"},
        {"", "", false, ""},
        {nullptr, nullptr, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x11 ? c.x11 : "(unset)") + " " + (c.wayland ? c.wayland : "(unset)"));
        ScopedEnv x11("DISPLAY", c.x11);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(fw::displayNamed(), c.named);
        EXPECT_EQ(fw::refusedDisplayError(), c.refused);
    }
}

}  // namespace
