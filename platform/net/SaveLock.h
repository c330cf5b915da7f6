#pragma once
#include <string>

namespace fw {

// An advisory lock on a folder that orders the saves of every copy of the game writing
// there: held from reading what is stored to the rename that replaces it. It is the kind
// the system frees when its holder dies, so a killed copy never blocks the next one.
class SaveLock {
public:
    enum class State {
        Held,         // this process holds it until destroyed
        Busy,         // another process held it for all of the wait
        Unavailable,  // the folder cannot be locked at all (see reason())
    };

    // Waits up to waitMs while another process holds the lock.
    SaveLock(const std::string& folder, int waitMs);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State state() const { return state_; }
    // Why the folder cannot be locked, for the Unavailable state.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace fw
