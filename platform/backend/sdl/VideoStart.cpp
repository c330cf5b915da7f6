#include "platform/backend/sdl/VideoStart.h"

#include <cstdlib>

namespace fw {

VideoTry startVideo(const std::function<VideoTry()>& attempt, const std::function<void()>& undo,
                    const std::function<void(int ms)>& pause, bool displayNamed, VideoRetry retry) {
    VideoTry got = attempt();
    for (int tried = 1; !got.ok && displayNamed && tried < retry.tries; ++tried) {
        undo();
        pause(retry.pauseMs);
        got = attempt();
    }
    return got;
}

bool displayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace fw
