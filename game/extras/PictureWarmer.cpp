/*
 * Feeds pictures decoded ahead of use into the shared picture cache. start() picks the identifiers
 * not cached yet and resolves their paths, then a worker thread decodes them in order and queues
 * each one with its index under mutex_. step() takes in one queued picture per call, and finish()
 * joins the worker and takes in the rest. Only takeIn(), reached through step() and finish(),
 * writes the cache and prepares pictures; the worker only fills the queue. The destructor stops
 * the worker and joins it.
 */
#include "game/extras/PictureWarmer.h"

#include <optional>

#include "game/AssetsTable.h"
#include "game/extras/Utils.h"
#include "platform/backend/Backend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Lib.h"
#include "platform/system/WorkerThread.h"

namespace game {

// stop_ makes the worker quit before its next picture, and the join waits for the one it is
// decoding, so the thread never outlives the members it writes.
PictureWarmer::~PictureWarmer() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

std::vector<std::string> PictureWarmer::pictures() {
    std::vector<std::string> ids;
    for (const auto& row : assetRows())
        if (row.warm && row.type == "image") ids.emplace_back(row.id);
    return ids;
}

void PictureWarmer::start() {
    if (started_) return;
    started_ = true;
    // Pictures already cached are skipped, so ids_ and paths_ hold only what is left, at matching
    // indexes; the index queued with each decoded picture leads back to its id.
    for (auto& id : chosen_ ? *chosen_ : pictures()) {
        if (Utils::loadGraphicCache.count(id)) continue;
        paths_.push_back(fw::Lib::resolvePath(id));
        ids_.push_back(std::move(id));
    }
    // With nothing left no thread starts, and step() returns false at once because 0 < 0 fails.
    if (ids_.empty()) return;
    fw::Backend& backend = fw::Lib::backend();
    worker_ = fw::startWorkerThread(backend, [this, &backend] { decode(&backend); });
}

// The worker: touches nothing but the files and the pictures it hands over.
void PictureWarmer::decode(fw::Backend* backend) {
    for (size_t i = 0; i < paths_.size() && !stop_; ++i) {
        auto image = backend->loadImage(paths_[i]);
        std::lock_guard<std::mutex> lock(mutex_);
        decoded_.emplace_back(i, std::move(image));
    }
}

bool PictureWarmer::step() {
    start();
    std::optional<std::pair<size_t, std::shared_ptr<fw::Image>>> next;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!decoded_.empty()) {
            next = std::move(decoded_.front());
            decoded_.pop_front();
        }
    }
    // The picture is taken in outside the lock, so the worker can queue the next one in the
    // meantime.
    if (next) takeIn(next->first, next->second);
    return takenIn_ < ids_.size();
}

void PictureWarmer::takeIn(size_t index, const std::shared_ptr<fw::Image>& image) {
    // This counts even an empty picture, so with three ids step() returns true until the third
    // take-in, whatever each one held.
    ++takenIn_;
    // A missing or damaged picture stays out of the cache: the screen that shows it
    // reports it, as it would have without warming.
    if (!image) return;
    const std::string& id = ids_[index];
    // A screen may have loaded this picture while it was decoding; the entry already cached is
    // kept.
    if (Utils::loadGraphicCache.count(id)) return;
    auto data = std::make_shared<fw::BitmapData>(image);
    Utils::loadGraphicCache.emplace(id, data);
    fw::Lib::backend().prepareImage(*image);
}

void PictureWarmer::finish() {
    start();
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    while (!decoded_.empty()) {
        takeIn(decoded_.front().first, decoded_.front().second);
        decoded_.pop_front();
    }
}

}  // namespace game
