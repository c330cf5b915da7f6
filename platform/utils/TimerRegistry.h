#pragma once
#include <algorithm>
#include <vector>

namespace fw {

class Timer;

// The running timers, in start order; the loop fires the due ones once per poll.
class TimerRegistry {
public:
    static void add(Timer* t) {
        auto& v = list();
        if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
    }
    static void remove(Timer* t) {
        auto& v = list();
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
    }
    static std::vector<Timer*> snapshot() { return list(); }
    static bool isRunning(Timer* t) {
        auto& v = list();
        return std::find(v.begin(), v.end(), t) != v.end();
    }
    static void clear() { list().clear(); }

private:
    static std::vector<Timer*>& list() {
        static std::vector<Timer*> v;
        return v;
    }
};

}  // namespace fw
