// Process entry: everything runs inside one guarded region; an error that escapes
// start-up or any callback of the loop is printed and ends the process with a failure
// status (a failure is never reported as success). The runtime made here holds all of the
// program's state and tears it down before the process ends.
//
// A save that found another copy of the game saving may still be kept in memory when play
// ends: it is written after the window has closed and the sound stopped, waiting for the
// other copy as long as SharedObject::kLastSaveWaitMs. If it cannot be written, the line
// says which progress was lost and the status is a failure.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "game/ApplicationMain.h"
#include "game/GameRuntime.h"
#include "platform/backend/BackendFactory.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Lib.h"
#include "platform/net/SharedObject.h"

namespace {

// PLUMIX_HEADLESS=1 starts the real program with no window and no sound device, on a
// virtual clock of 17 ms frames, for PLUMIX_EXIT_AFTER_MS of game time (10 s when unset),
// then ends as after a closed window. PLUMIX_PRESSES="ms:x,y;ms:x,y" presses (and lifts)
// the mouse at those stage points once the game's clock reaches each time. Scripts and
// tests use it where there is no display. This is the only place that reads them.
bool headlessRequested() {
    const char* value = std::getenv("PLUMIX_HEADLESS");
    return value && std::strcmp(value, "1") == 0;
}

struct Press {
    long atMs;
    double x, y;
};

// The presses of PLUMIX_PRESSES in the order given; reading stops at the first that does
// not read.
std::vector<Press> scriptedPresses() {
    std::vector<Press> presses;
    const char* text = std::getenv("PLUMIX_PRESSES");
    while (text && *text) {
        Press p{};
        int used = 0;
        if (std::sscanf(text, "%ld:%lf,%lf%n", &p.atMs, &p.x, &p.y, &used) != 3) break;
        presses.push_back(p);
        text += used;
        if (*text == ';') ++text;
    }
    return presses;
}

// SIGTERM or SIGINT ends a headless run as its time running out does (a window's SDL
// turns them into a closed window).
volatile sig_atomic_t stopAsked = 0;

void askToStop(int) { stopAsked = 1; }

void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

fw::UnsavedSaves runHeadless() {
    stopOnSignals();
    auto backend = std::make_unique<fw::HeadlessBackend>();
    fw::HeadlessBackend& machine = *backend;
    game::GameRuntime runtime(std::move(backend));
    game::ApplicationMain::main();  // returns at once: this backend leaves the loop to us
    const char* limit = std::getenv("PLUMIX_EXIT_AFTER_MS");
    const long exitAfterMs = limit ? std::strtol(limit, nullptr, 10) : 10000;
    const std::vector<Press> presses = scriptedPresses();
    size_t next = 0;
    while (fw::Lib::getTimer() < exitAfterMs && !stopAsked) {
        machine.advance(17);
        for (; next < presses.size() && presses[next].atMs <= fw::Lib::getTimer() + 17; ++next) {
            machine.queueInput({fw::InputKind::MouseDown, presses[next].x, presses[next].y, 0});
            machine.queueInput({fw::InputKind::MouseUp, presses[next].x, presses[next].y, 0});
        }
        if (!fw::Lib::poll()) break;
    }
    return fw::SharedObject::takeUnsaved();
}

// Plays in a window until it closes; the window and the sound are gone when this returns.
fw::UnsavedSaves runInWindow() {
    game::GameRuntime runtime(fw::makeSdlBackend());
    game::ApplicationMain::main();
    return fw::SharedObject::takeUnsaved();
}

}  // namespace

int main() {
    try {
        // The one place that picks the machine the game runs on.
        fw::UnsavedSaves unsaved = headlessRequested() ? runHeadless() : runInWindow();
        fw::SharedObject::writeUnsaved(unsaved, fw::SharedObject::kLastSaveWaitMs);
    } catch (const std::exception& e) {
        std::printf("Error : %s\n", e.what());
        std::fflush(stdout);
        return 1;
    } catch (...) {
        std::printf("Error : %s\n", "unknown error");
        std::fflush(stdout);
        return 1;
    }
    return 0;
}
