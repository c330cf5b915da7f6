#include "platform/system/WorkerThread.h"

#include <utility>

namespace fw {

std::thread startWorkerThread(Backend& backend, std::function<void()> job) {
    return std::thread([&backend, job = std::move(job)] {
        job();
        backend.releaseThreadData();
    });
}

}  // namespace fw
