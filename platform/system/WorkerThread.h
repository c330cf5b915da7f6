#pragma once
#include <functional>
#include <thread>

namespace fw {

// Starts a thread for a job that may call into the machine's libraries (decoding a
// picture, say). What those libraries keep per thread (SDL's error text) is let go when
// the job ends, or every such thread would leave it behind.
std::thread startWorkerThread(std::function<void()> job);

}  // namespace fw
