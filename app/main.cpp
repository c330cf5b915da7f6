// Process entry: everything runs inside one guarded region; an error that escapes
// start-up or any callback of the loop is printed and ends the process with a failure
// status (a failure is never reported as success). The runtime made here holds all of the
// program's state and tears it down before the process ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "game/ApplicationMain.h"
#include "game/GameRuntime.h"
#include "platform/backend/BackendFactory.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Lib.h"

namespace {

// PLUMIX_HEADLESS=1 starts the real program with no window and no sound device, on a
// virtual clock of 17 ms frames, for PLUMIX_EXIT_AFTER_MS of game time (10 s when unset),
// then ends as after a closed window. Scripts and tests use it where there is no display.
// This is the only place that reads either variable.
bool headlessRequested() {
    const char* value = std::getenv("PLUMIX_HEADLESS");
    return value && std::strcmp(value, "1") == 0;
}

void runHeadless() {
    auto backend = std::make_unique<fw::HeadlessBackend>();
    fw::HeadlessBackend& clock = *backend;
    game::GameRuntime runtime(std::move(backend));
    game::ApplicationMain::main();  // returns at once: this backend leaves the loop to us
    const char* limit = std::getenv("PLUMIX_EXIT_AFTER_MS");
    const long exitAfterMs = limit ? std::strtol(limit, nullptr, 10) : 10000;
    while (fw::Lib::getTimer() < exitAfterMs) {
        clock.advance(17);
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
