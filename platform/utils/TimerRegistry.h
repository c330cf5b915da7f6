#pragma once
#include <algorithm>
#include <vector>

namespace fw {

class Timer;

// The running timers, in start order; the loop fires the due ones once per poll.
// The runtime owns the one in use.
class TimerRegistry {
public:
    void add(Timer* t) {
        if (std::find(list_.begin(), list_.end(), t) == list_.end()) list_.push_back(t);
    }
    void remove(Timer* t) { list_.erase(std::remove(list_.begin(), list_.end(), t), list_.end()); }
    std::vector<Timer*> snapshot() const { return list_; }
    bool isRunning(Timer* t) const { return std::find(list_.begin(), list_.end(), t) != list_.end(); }
    void clear() { list_.clear(); }

private:
    std::vector<Timer*> list_;
};

}  // namespace fw
