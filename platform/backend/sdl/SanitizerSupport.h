#pragma once

namespace fw {

// In a build with AddressSanitizer, keeps the GL drivers that are loaded now in memory
// until the process ends; elsewhere it does nothing. The leak check runs after SDL has
// closed the display, and the GL library unloads its driver then: the driver's own
// bookkeeping, still held by its globals, would be reported as leaked memory in a library
// that is no longer there (a false report no suppression can name, since its frames point
// into unmapped code). Kept loaded, its globals still hold that memory and nothing is
// reported.
void keepGlDriversLoadedForLeakCheck();

}  // namespace fw
