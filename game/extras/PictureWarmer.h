#pragma once
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fw {
class Backend;
struct Image;
}  // namespace fw

namespace game {

// Decodes ahead of use the pictures the screens after the splash show (the rows of the
// asset table marked `warm`) and puts them in Utils::loadGraphic's cache, readied for
// drawing by the backend, so no screen stalls on a picture's first use. A big picture
// takes longer to decode than a frame lasts, so the decoding runs on a worker thread;
// the frames only take the finished pictures in, one a step.
class PictureWarmer {
public:
    // Warms the `warm` rows of the asset table.
    PictureWarmer() = default;
    // Warms these pictures instead (identifiers of the asset table).
    explicit PictureWarmer(std::vector<std::string> pictures) : chosen_(std::move(pictures)) {}
    ~PictureWarmer();
    PictureWarmer(const PictureWarmer&) = delete;
    PictureWarmer& operator=(const PictureWarmer&) = delete;

    // Starts the worker on the pictures not in the cache yet (once).
    void start();
    // Takes one decoded picture in, if one is ready; true while any is left.
    bool step();
    // Waits for the rest and takes them all in (the worker is started if it was not).
    void finish();

    // The identifiers to warm, in table order.
    static std::vector<std::string> pictures();

private:
    void decode(fw::Backend* backend);
    void takeIn(size_t index, const std::shared_ptr<fw::Image>& image);

    std::optional<std::vector<std::string>> chosen_;  // none: the table's warm rows
    bool started_ = false;
    std::vector<std::string> ids_;
    std::vector<std::string> paths_;  // resolved before the worker starts
    size_t takenIn_ = 0;
    std::mutex mutex_;
    std::deque<std::pair<size_t, std::shared_ptr<fw::Image>>> decoded_;  // guarded by mutex_
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace game
