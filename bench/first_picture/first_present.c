// Preloaded into a program under measurement: at the first picture it sends to its window
// (a window-surface update or a renderer's present) it writes the wall clock in
// nanoseconds to standard error as "FIRST_PICTURE <ns>" and ends the process at once.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

static void report_and_end(void) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    char line[64];
    int n = snprintf(line, sizeof line, "FIRST_PICTURE %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    if (write(2, line, (size_t)n) < 0) _exit(2);
    _exit(0);
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    int (*real)(void*, const void*, int) = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    real(window, rects, count);
    report_and_end();
    return 0;
}

int SDL_UpdateWindowSurface(void* window) {
    int (*real)(void*) = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    real(window);
    report_and_end();
    return 0;
}

void SDL_RenderPresent(void* renderer) {
    void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    report_and_end();
}
