/*
 * Wraps a job so that the backend's per-thread cleanup runs on that thread after the job.
 */
#include "platform/system/WorkerThread.h"

#include <utility>

#include "platform/backend/Backend.h"

namespace fw {

std::thread startWorkerThread(Backend& backend, std::function<void()> job) {
    return std::thread([&backend, job = std::move(job)] {
        job();
        backend.endWorkerThread();
    });
}

}  // namespace fw
