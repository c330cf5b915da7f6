// Process entry: everything runs inside one guarded region; an error that escapes
// start-up or any callback of the loop is printed and ends the process with a failure
// status (a failure is never reported as success). The runtime made here holds all of the
// program's state and tears it down before the process ends.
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

void runHeadless() {
    auto backend = std::make_unique<fw::HeadlessBackend>();
    fw::HeadlessBackend& machine = *backend;
    game::GameRuntime runtime(std::move(backend));
    game::ApplicationMain::main();  // returns at once: this backend leaves the loop to us
    const char* limit = std::getenv("PLUMIX_EXIT_AFTER_MS");
    const long exitAfterMs = limit ? std::strtol(limit, nullptr, 10) : 10000;
    const std::vector<Press> presses = scriptedPresses();
    size_t next = 0;
    while (fw::Lib::getTimer() < exitAfterMs) {
        machine.advance(17);
        for (; next < presses.size() && presses[next].atMs <= fw::Lib::getTimer() + 17; ++next) {
            machine.queueInput({fw::InputKind::MouseDown, presses[next].x, presses[next].y, 0});
            machine.queueInput({fw::InputKind::MouseUp, presses[next].x, presses[next].y, 0});
        }
        if (!fw::Lib::poll()) break;
    }
}

}  // namespace

int main() {
    try {
        // The one place that picks the machine the game runs on.
        if (headlessRequested()) {
            runHeadless();
        } else {
            game::GameRuntime runtime(fw::makeSdlBackend());
            game::ApplicationMain::main();
        }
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
