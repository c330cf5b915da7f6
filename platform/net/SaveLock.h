#pragma once
#include <string>

namespace fw {

// An advisory lock that orders the saves of one file by every copy of the game writing
// it: held from reading what is stored to the rename that replaces it. It is taken on a
// lock file beside the saved file ("<file>.lock", made when missing, readable by every
// account), so any copy that may write there can take it, even in a folder it may not
// list. It is the kind the system frees when its holder dies, so a killed copy never
// blocks the next one.
class SaveLock {
public:
    enum class State {
        Held,         // this process holds it until destroyed
        Busy,         // another process held it for all of the wait
        Unavailable,  // the lock file cannot be opened or locked at all (see reason())
    };

    // The lock of the file `saved`; waits up to waitMs while another process holds it.
    SaveLock(const std::string& saved, int waitMs);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    static std::string lockFileOf(const std::string& saved) { return saved + ".lock"; }

    State state() const { return state_; }
    // Why the file cannot be locked, for the Unavailable state.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace fw
