// Preloaded into the game under measurement: appends to the file named by SCENE_TRACE one
// line per event, with the wall clock in nanoseconds:
//   P <ns>            a picture sent to the window (a window-surface update, a renderer's
//                     present or a GL swap, whichever the build uses)
//   D <ns>            a mouse press as the game takes it from SDL's queue
//   T <ns>            a turn of the game's loop: its input pump found the queue empty (the
//                     loop then runs any due frame, so a long time between turns is a stall,
//                     while a long time between pictures may be frames that showed nothing new)
//   L <ns> <text>     a line of the game's log (it logs through syslog), kept out of the
//                     system log; it marks the moments no press starts, such as a won level
// Every event is one write(), so lines from several threads never mix.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

// SDL's event type number of a mouse press.
#define MOUSE_BUTTON_DOWN 0x401

static int trace_fd = -2;

static long long now_ns(void) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void emit(const char* line, size_t n) {
    if (trace_fd == -2) {
        const char* path = getenv("SCENE_TRACE");
        trace_fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (trace_fd >= 0 && write(trace_fd, line, n) < 0) trace_fd = -1;
}

static void mark(char kind) {
    char line[40];
    int n = snprintf(line, sizeof line, "%c %lld\n", kind, now_ns());
    emit(line, (size_t)n);
}

static void* real(const char* name) { return dlsym(RTLD_NEXT, name); }

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    int result = ((int (*)(void*, const void*, int))real("SDL_UpdateWindowSurfaceRects"))(window, rects, count);
    mark('P');
    return result;
}

int SDL_UpdateWindowSurface(void* window) {
    int result = ((int (*)(void*))real("SDL_UpdateWindowSurface"))(window);
    mark('P');
    return result;
}

void SDL_RenderPresent(void* renderer) {
    ((void (*)(void*))real("SDL_RenderPresent"))(renderer);
    mark('P');
}

void SDL_GL_SwapWindow(void* window) {
    ((void (*)(void*))real("SDL_GL_SwapWindow"))(window);
    mark('P');
}

int SDL_PollEvent(void* event) {
    int got = ((int (*)(void*))real("SDL_PollEvent"))(event);
    uint32_t type;
    if (got && event) {
        memcpy(&type, event, sizeof type);  // every SDL event starts with its type
        if (type == MOUSE_BUTTON_DOWN) mark('D');
    } else if (!got) {
        mark('T');
    }
    return got;
}

void syslog(int priority, const char* format, ...) {
    (void)priority;
    char line[512];
    int n = snprintf(line, sizeof line, "L %lld ", now_ns());
    const size_t room = sizeof line - (size_t)n - 1;  // one byte kept for the newline
    va_list args;
    va_start(args, format);
    int m = vsnprintf(line + n, room, format, args);
    va_end(args);
    if (m < 0) return;
    const size_t end = (size_t)n + ((size_t)m < room ? (size_t)m : room - 1);
    line[end] = '\n';
    emit(line, end + 1);
}
