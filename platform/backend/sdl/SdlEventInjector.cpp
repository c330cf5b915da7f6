/*
 * Builds SDL events by hand and pushes them onto SDL's own queue, where the window backend later
 * reads them exactly as it reads real input. Mouse events can be marked as ones SDL made from a
 * touch, finger events all come from one touch device with positions as shares of the window, and
 * window and resize events carry the id of the game's window, found by scanning SDL's open
 * windows.
 */
#include "platform/backend/sdl/SdlEventInjector.h"

#include <SDL.h>

namespace fw {

void SdlEventInjector::mouse(InputKind kind, int x, int y, bool fromTouch) {
    // Zero-initialised, so every field not set below (timestamp, window id, clicks) is zero.
    SDL_Event e{};
    // SDL fills `which` with SDL_TOUCH_MOUSEID on mouse events it makes from a touch; 0 reads as a
    // real mouse.
    Uint32 which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    if (kind == InputKind::MouseMove) {
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        // Every kind other than MouseMove and MouseDown becomes a left-button release.
        e.type = kind == InputKind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = kind == InputKind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void SdlEventInjector::finger(InputKind kind, double nx, double ny, long long fingerId) {
    SDL_Event e{};
    // Every kind other than FingerDown and FingerUp becomes a finger motion.
    e.type = kind == InputKind::FingerDown ? SDL_FINGERDOWN
             : kind == InputKind::FingerUp ? SDL_FINGERUP
                                           : SDL_FINGERMOTION;
    // All injected fingers share touch device 1; `fingerId` alone tells them apart.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = static_cast<float>(nx);
    e.tfinger.y = static_cast<float>(ny);
    SDL_PushEvent(&e);
}

namespace {
// Window events name their window: the game has one open (the newest, should a probe's
// window still be around).
Uint32 gameWindowId() {
    Uint32 found = 0;
    // Keeps the last id that has a window, so the highest open id wins; 0 when none of ids 1 to
    // 255 is open.
    for (Uint32 id = 1; id < 256; ++id)
        if (SDL_GetWindowFromID(id)) found = id;
    return found;
}
}  // namespace

void SdlEventInjector::window(WindowChange change) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = gameWindowId();
    switch (change) {
        case WindowChange::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
        case WindowChange::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
        case WindowChange::Minimised: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
        case WindowChange::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
        case WindowChange::Exposed: e.window.event = SDL_WINDOWEVENT_EXPOSED; break;
    }
    SDL_PushEvent(&e);
}

void SdlEventInjector::resized(int width, int height) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = gameWindowId();
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // As with SDL's own size changes, data1 and data2 carry the new width and height.
    e.window.data1 = width;
    e.window.data2 = height;
    SDL_PushEvent(&e);
}

void SdlEventInjector::quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace fw
