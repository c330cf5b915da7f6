#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fw::soft {

// A few worker threads, made once and kept until the pool goes: run() shares the parts of
// one piece of work between them and the calling thread, and returns once all are done.
class BandPool {
public:
    explicit BandPool(int workers);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // Calls part(i) once for each i in [0, parts); `part` must not throw.
    void run(int parts, const std::function<void(int)>& part);

private:
    void work();
    // Runs the next part outside the lock; false when none is left to take.
    bool runOne(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;  // parts to take, or the pool stops
    std::condition_variable done_;  // the last part has finished
    const std::function<void(int)>* part_ = nullptr;
    int parts_ = 0, next_ = 0;
    std::atomic<int> finished_{0};  // parts done; the caller may watch it unlocked
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace fw::soft
