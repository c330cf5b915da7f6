#pragma once
#include <functional>
#include <string>

namespace fw {

// One try at starting the video driver: ok when a driver that shows something is up,
// else why not, in the words the player reads.
struct VideoTry {
    bool ok = false;
    std::string error;
};

// How long a named display may refuse us before we give up: about a second in all.
struct VideoRetry {
    int tries = 6;
    int pauseMs = 200;
};

// Starts video through `attempt`. A display that is named but turns a new connection away
// for a moment (a busy X server resets it while it is set up) is tried again, after `undo`
// shuts down what the failed try left up and `pause` has waited a little. With no display
// named the first answer stands: there is nothing to wait for.
VideoTry startVideo(const std::function<VideoTry()>& attempt, const std::function<void()>& undo,
                    const std::function<void(int ms)>& pause, bool displayNamed, VideoRetry retry = {});

// True when DISPLAY or WAYLAND_DISPLAY names a display.
bool displayNamed();

// The line the player reads when the displays named by DISPLAY and WAYLAND_DISPLAY all
// turned us away: it names each one, so a wrong or dead one is plain to see. Empty when
// none is named.
std::string refusedDisplayError();

}  // namespace fw
