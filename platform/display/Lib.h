#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace fw {

struct WindowFlags {
    static constexpr int FULLSCREEN = 1;
    static constexpr int BORDERLESS = 2;
    static constexpr int RESIZABLE = 4;
    static constexpr int HARDWARE = 8;
    static constexpr int VSYNC = 16;
};

// The framework's entry: the window, the stage, the display root, the clock and the loop,
// all kept by the current runtime (platform/runtime/Runtime.h).
class Lib {
public:
    // The current runtime's backend, the one the program's entry made it with.
    static Backend& backend();
    static bool hasBackend();

    // Opens the window once, builds the stage and the display root, calls onReady, and
    // (with a window backend) runs the loop until the window closes. An error thrown by
    // any callback of the loop leaves create().
    static void create(const std::function<void()>& onReady, int width, int height, double frameRate,
                       uint32_t background, int flags, const std::string& title, const std::string& appId,
                       const std::string& icon = "");

    static std::shared_ptr<Sprite> current();  // the display root, a child of the stage
    static std::shared_ptr<Stage> stage();
    // Whole milliseconds of game time since the window opened: the one clock of play, the
    // timer bar, tweens and timers. It follows the machine's clock from one turn of the
    // loop to the next, but stands still while the window is hidden or minimised, and moves
    // at most kLongestClockStepMs in one turn, so a stalled or hidden game resumes where it
    // was instead of playing the lost time in one jump.
    static int getTimer();
    // Moves the game's clock on to the machine's as one turn of the loop does (poll starts
    // with it); for code that sends frames itself.
    static void moveClock();

    // One turn of the loop: input, due timers, finished sounds, a new try of the saves
    // that found another copy of the game saving (SharedObject), then a frame when at
    // least 1/frameRate s has passed since the last one (the first frame at once).
    // Returns false after a quit.
    // In the backend's own loop a due frame is left out when it would run no code and show
    // nothing new: no input, timer or sound's end since the last frame, no enter-frame
    // listener anywhere, and the window holds its picture.
    static bool poll();
    // How long the backend's own loop waits before its next turn.
    static long nextWaitMs();
    // Sends enter-frame to the whole tree (children first, stage last) and draws.
    static void frame();
    // Draws the stage on a canvas (used by frame() and by screenshots).
    static void render(Canvas& canvas);
    // Delivers one input event as the framework's mouse and touch events.
    static void deliverInput(const InputEvent& input);

    // Folder that asset identifiers are resolved against (the executable's folder by default).
    static void setAssetRoot(const std::string& dir);
    static const std::string& assetRoot();
    static std::string resolvePath(const std::string& id);
    static std::string executableDir();

    static long framesDrawn();
    // Frames the backend's own loop left out on an idle stage (see poll).
    static long framesLeftOut();
    // The longest an idle loop, or the loop of a hidden window, sleeps before it looks again.
    static constexpr long kLongestIdleWaitMs = 250;
    // The most the game's clock moves in one turn of the loop (an idle stage, whose frames
    // are left out, by the sleep it planned and this much more).
    static constexpr long kLongestClockStepMs = 100;
};

}  // namespace fw
