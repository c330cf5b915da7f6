#pragma once
#include <functional>
#include <thread>

#include "platform/backend/Backend.h"

namespace fw {

// Starts a thread for a job that may call into the machine's libraries through `backend`
// (decoding a picture, say). What those libraries keep per thread is let go when the job
// ends, or every such thread would leave it behind. `backend` must outlive the thread.
std::thread startWorkerThread(Backend& backend, std::function<void()> job);

}  // namespace fw
