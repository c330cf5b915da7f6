// Preloaded into the real game by the tests of two copies saving at once, to catch a save
// at the moments that matter:
//   PLUMIX_HOLD_SAVE=<file>: at the first rename of a progress save's temporary file, the
//     file is made and the process stops (SIGSTOP) until it is continued or killed;
//   PLUMIX_SLOW_SYNC_MS=<ms>: every fsync takes that much longer, as on a slow disk;
//   PLUMIX_NOTE_LOCK_WAIT=<file>: the file is made the first time the process waits for a
//     lock, that is finds it taken twice in a row on one descriptor (a single try that
//     finds it taken and closes the descriptor, as every try during play does, is no
//     wait, even when the next try's descriptor gets the same number).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

static void note(const char* variable) {
    const char* path = getenv(variable);
    if (path == NULL) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    static int held;
    if (real == NULL) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    if (!held && getenv("PLUMIX_HOLD_SAVE") != NULL && strstr(from, ".sol.tmp.") != NULL) {
        held = 1;
        note("PLUMIX_HOLD_SAVE");
        raise(SIGSTOP);
    }
    return real(from, to);
}

int fsync(int fd) {
    static int (*real)(int);
    if (real == NULL) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    const char* slow = getenv("PLUMIX_SLOW_SYNC_MS");
    if (slow != NULL) usleep((useconds_t)atoi(slow) * 1000u);
    return real(fd);
}

// The descriptor whose last lock try found the lock taken, or -1.
static int takenOn = -1;

int close(int fd) {
    static int (*real)(int);
    if (real == NULL) real = (int (*)(int))dlsym(RTLD_NEXT, "close");
    if (fd == takenOn) takenOn = -1;
    return real(fd);
}

int flock(int fd, int operation) {
    static int (*real)(int, int);
    static int noted;
    if (real == NULL) real = (int (*)(int, int))dlsym(RTLD_NEXT, "flock");
    const int result = real(fd, operation);
    const int error = errno;
    if (result != 0 && error == EWOULDBLOCK) {
        if (takenOn == fd && !noted) {
            noted = 1;
            note("PLUMIX_NOTE_LOCK_WAIT");
        }
        takenOn = fd;
    } else {
        takenOn = -1;
    }
    errno = error;
    return result;
}
