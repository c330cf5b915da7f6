#include "platform/system/WorkerThread.h"

#include <SDL.h>

#include <utility>

namespace fw {

std::thread startWorkerThread(std::function<void()> job) {
    return std::thread([job = std::move(job)] {
        job();
        SDL_TLSCleanup();
    });
}

}  // namespace fw
