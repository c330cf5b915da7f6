#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"

namespace fw {

class SdlMedia;
class SoftCanvas;

// The machine as tests see it: a clock that moves only when told, scripted input,
// recorded sounds and service calls, and drawing into memory when asked for.
class HeadlessBackend : public Backend {
public:
    struct PlayedSound {
        std::string path;
        bool music = false;
        int loops = 0;
        double volume = 1;  // the latest, after any setChannelTransform
        double pan = 0;
        double startMs = 0;
        int channel = 0;
        bool stopped = false;
    };
    struct ServiceCall {
        std::string method;
        std::string parameters;
    };

    HeadlessBackend();
    ~HeadlessBackend() override;

    // --- what tests steer ------------------------------------------------------------
    void advance(long ms) { now_ += ms; }
    void queueInput(const InputEvent& input) { input_.push_back(input); }
    void setTouchDevice(bool present) { touch_ = present; }
    void setActive(bool active) { active_ = active; }
    // Off by default: frames then cost no drawing. Benchmarks switch it on.
    void setDrawing(bool on) { drawing_ = on; }
    // Reports the channel as finished at the next poll, as if the sound had ended.
    void finishChannel(int channel) { finished_.push_back(channel); }
    // Draws the stage and writes it as a PNG; false when writing fails.
    bool screenshot(const std::string& path);
    // ARGB of one pixel of the last drawing (screenshot or frame).
    uint32_t pixel(int x, int y) const;
    // Where frames are drawn (made on first use).
    SoftCanvas& canvas();

    const WindowSettings& settings() const { return settings_; }
    bool opened() const { return opened_; }
    std::vector<PlayedSound> sounds;
    std::vector<ServiceCall> serviceCalls;

    // --- Backend ---------------------------------------------------------------------
    void open(const WindowSettings& settings) override;
    bool runsOwnLoop() const override { return false; }
    long nowMs() override { return now_; }
    bool pumpInput(std::vector<InputEvent>& out) override;
    void waitEvent(int) override {}
    bool active() override { return active_; }
    bool hasTouchDevice() override { return touch_; }

    Canvas* beginFrame() override;
    void endFrame() override;

    std::shared_ptr<Image> loadImage(const std::string& path) override;
    // Counted; with drawing on, the picture's texture is made as in the window.
    void prepareImage(const Image& image) override;
    // Pictures decode through SDL_image here too.
    void endWorkerThread() override;
    int preparedImages() const { return prepared_; }
    std::shared_ptr<Image> renderText(const std::string& fontPath, int pointSize, uint32_t rgb,
                                      const std::string& text) override;

    std::shared_ptr<SoundData> loadSound(const std::string& path, bool music) override;
    int playSound(const std::shared_ptr<SoundData>& sound, double startMs, int loops, double volume,
                  double pan) override;
    void setChannelTransform(int channel, double volume, double pan) override;
    void stopChannel(int channel) override;
    std::vector<int> finishedChannels() override;

    void serviceCall(const std::string& method, const std::string& parameters) override;

private:
    PlayedSound* soundOn(int channel);

    WindowSettings settings_;
    bool opened_ = false;
    long now_ = 0;
    bool touch_ = false;
    bool active_ = true;
    bool drawing_ = false;
    int nextChannel_ = 1;
    int prepared_ = 0;
    std::deque<InputEvent> input_;
    std::vector<int> finished_;
    std::unique_ptr<SdlMedia> media_;
    std::unique_ptr<SoftCanvas> canvas_;
    // Each file is decoded once, as the window does.
    std::map<std::pair<std::string, bool>, std::shared_ptr<SoundData>> loadedSounds_;
};

}  // namespace fw
