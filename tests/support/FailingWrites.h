#pragma once
#include <signal.h>
#include <sys/resource.h>

// While alive, every write that would make a file grow fails with EFBIG, root's too: the
// file-size limit binds every user, where permissions do not stop root. The signal such a
// write raises is ignored meanwhile, so the write returns its error instead.
class FailingWrites {
public:
    FailingWrites() {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit none = old_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FailingWrites() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};
