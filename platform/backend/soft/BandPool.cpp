#include "platform/backend/soft/BandPool.h"

#include <chrono>
#include <system_error>

namespace fw::soft {
namespace {

// Waking a sleeping thread takes tens of microseconds on some machines, as long as a small
// band: the caller waits this long for the last parts before it goes to sleep itself.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(200);

}  // namespace

BandPool::BandPool(int workers) {
    for (int i = 0; i < workers; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // fewer threads, the caller helps all the same
        }
    }
}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void BandPool::run(int parts, const std::function<void(int)>& part) {
    std::unique_lock<std::mutex> lock(mutex_);
    part_ = &part;
    parts_ = parts;
    next_ = 0;
    finished_.store(0, std::memory_order_relaxed);
    wake_.notify_all();
    while (runOne(lock)) {
    }
    lock.unlock();
    const auto giveUp = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    while (finished_.load(std::memory_order_acquire) < parts && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    lock.lock();
    done_.wait(lock, [&] { return finished_.load(std::memory_order_acquire) == parts; });
    part_ = nullptr;
    parts_ = next_ = 0;
}

bool BandPool::runOne(std::unique_lock<std::mutex>& lock) {
    if (next_ >= parts_) return false;
    const int i = next_++;
    const int parts = parts_;
    const auto* part = part_;
    lock.unlock();
    (*part)(i);
    // The last part done wakes the caller, under the lock so that it cannot be missed.
    const bool last = finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == parts;
    lock.lock();
    if (last) done_.notify_all();
    return true;
}

void BandPool::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || next_ < parts_; });
        if (stop_) return;
        while (runOne(lock)) {
        }
    }
}

}  // namespace fw::soft
