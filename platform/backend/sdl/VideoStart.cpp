/*
 * Starts video with retries only while a display is named, and words the error to name every
 * display set in DISPLAY and WAYLAND_DISPLAY.
 */
#include "platform/backend/sdl/VideoStart.h"

#include <cstdlib>
#include <vector>

namespace fw {

VideoTry startVideo(const std::function<VideoTry()>& attempt, const std::function<void()>& undo,
                    const std::function<void(int ms)>& pause, bool displayNamed, VideoRetry retry) {
    VideoTry got = attempt();
    // `tried` counts the first attempt. With the defaults that is at most 6 attempts and 5 pauses
    // of 200 ms. `undo` runs before each retry, never after the last failure.
    for (int tried = 1; !got.ok && displayNamed && tried < retry.tries; ++tried) {
        undo();
        pause(retry.pauseMs);
        got = attempt();
    }
    return got;
}

namespace {

// Each named display as ":1 (DISPLAY)".
std::vector<std::string> namedDisplays() {
    std::vector<std::string> named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) named.push_back(std::string(value) + " (" + name + ")");
    }
    return named;
}

}  // namespace

bool displayNamed() { return !namedDisplays().empty(); }

std::string refusedDisplayError() {
    const std::vector<std::string> named = namedDisplays();
    if (named.empty()) return "";
    // Only two variables are read, so there are never more than two names.
    if (named.size() == 1) return "Cannot open the window: the display " + named[0] + " refused the connection";
    return "Cannot open the window: the displays " + named[0] + " and " + named[1] + " refused the connection";
}

}  // namespace fw
