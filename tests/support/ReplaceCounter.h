/*
 * Watches the file's folder through a non-blocking inotify descriptor for files moved into it, and
 * counts the events that name this file. Each call to count drains every pending event, so the
 * total keeps growing across calls.
 */
#pragma once
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

// Counts the times a file is replaced by a rename into its folder while it lives.
class ReplaceCounter {
public:
    // The name is everything after the last slash.
    explicit ReplaceCounter(const std::string& file) : name_(file.substr(file.rfind('/') + 1)) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(fd_, file.substr(0, file.rfind('/')).c_str(), IN_MOVED_TO);
    }
    ~ReplaceCounter() { close(fd_); }
    int count() {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Events for other names, or with no name, are skipped; each event is followed by
                // len bytes of name.
                if (event->len > 0 && name_ == event->name) ++count_;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count_;
    }

private:
    std::string name_;
    int fd_ = -1;
    int count_ = 0;
};

