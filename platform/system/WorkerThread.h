#pragma once
#include <functional>
#include <thread>

namespace fw {

class Backend;

// Starts a thread for a job that calls into the backend's libraries (decoding a picture,
// say). What those libraries keep per thread is let go through the backend when the job
// ends, or every such thread would leave it behind; the backend must outlive the thread.
std::thread startWorkerThread(Backend& backend, std::function<void()> job);

}  // namespace fw
