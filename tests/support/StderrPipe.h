#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// Catches what is written to standard error while it lives, through a pipe rather than a
// file, so it works while writes to files are made to fail (FailingWrites).
class StderrPipe {
public:
    StderrPipe() {
        std::fflush(stderr);
        if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(fds_[1], STDERR_FILENO);
    }
    ~StderrPipe() { restore(); }
    StderrPipe(const StderrPipe&) = delete;
    StderrPipe& operator=(const StderrPipe&) = delete;

    // Ends the capture and returns what was written (up to a pipe's worth).
    std::string text() {
        restore();
        std::string out;
        char buffer[4096];
        ssize_t n;
        while (fds_[0] >= 0 && (n = ::read(fds_[0], buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<size_t>(n));
        return out;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        ::close(fds_[1]);
        saved_ = -1;
    }

    int fds_[2] = {-1, -1};
    int saved_ = -1;
};
