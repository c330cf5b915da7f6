// Process entry: everything runs inside one guarded region; an error that escapes
// start-up or any callback of the loop is printed and ends the process with a failure
// status (a failure is never reported as success).
#include <cstdio>
#include <exception>

#include "game/ApplicationMain.h"

int main() {
    try {
        game::ApplicationMain::main();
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
