#pragma once
#include "platform/backend/Backend.h"

namespace fw {

// Puts made-up events into SDL's queue, so tests can check how the window backend reads
// them without seeing SDL themselves.
class SdlEventInjector {
public:
    // A mouse event; `fromTouch` marks it as one SDL made up from a finger.
    static void mouse(InputKind kind, int x, int y, bool fromTouch = false);
    // A finger event at a position given as a share (0..1) of the window's size.
    static void finger(InputKind kind, double nx, double ny, long long fingerId);
    static void quit();
    // Window state changes as a desktop reports them.
    enum class WindowChange { FocusLost, FocusGained, Minimised, Restored, Exposed };
    static void window(WindowChange change);
    // The window's new size in window pixels, as SDL reports a resize or a maximise.
    static void resized(int width, int height);
};

}  // namespace fw
