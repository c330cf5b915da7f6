#pragma once
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/Letterbox.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlMedia.h"
#include "platform/backend/sdl/WindowPresenter.h"
#include "platform/backend/soft/SoftCanvas.h"

struct SDL_Window;
union SDL_Event;

namespace fw {

// The real machine: one SDL window, the mixer and SDL's input. Frames are drawn in
// memory by a SoftCanvas of the stage's size; only what changed goes to the window.
class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    void open(const WindowSettings& settings) override;
    bool runsOwnLoop() const override { return true; }
    bool wantsFrame() override;

    long nowMs() override;
    bool pumpInput(std::vector<InputEvent>& out) override;
    void waitEvent(int ms) override;
    bool active() override { return active_; }
    bool hasTouchDevice() override;

    Canvas* beginFrame() override;
    void endFrame() override;

    std::shared_ptr<Image> loadImage(const std::string& path) override { return media_.loadImage(path); }
    void endWorkerThread() override { SdlMedia::releaseThreadState(); }
    void prepareImage(const Image& image) override {
        if (canvas_) canvas_->prepare(image);
    }
    std::shared_ptr<Image> renderText(const std::string& fontPath, int pointSize, uint32_t rgb,
                                      const std::string& text) override {
        return media_.renderText(fontPath, pointSize, rgb, text);
    }

    std::shared_ptr<SoundData> loadSound(const std::string& path, bool music) override {
        return audio_.loadSound(path, music);
    }
    int playSound(const std::shared_ptr<SoundData>& sound, double startMs, int loops, double volume,
                  double pan) override {
        return audio_.playSound(sound, startMs, loops, volume, pan);
    }
    void setChannelTransform(int channel, double volume, double pan) override {
        audio_.setChannelTransform(channel, volume, pan);
    }
    void stopChannel(int channel) override { audio_.stopChannel(channel); }
    std::vector<int> finishedChannels() override { return audio_.finishedChannels(); }

    void serviceCall(const std::string& method, const std::string& parameters) override;

    // What the window was sent so far (tests count it).
    const WindowPresenter* presenter() const { return presenter_.get(); }

private:
    // Starts SDL's video on a driver that shows something, or raises why it cannot.
    void startVisibleVideo();
    // Why no video driver started at all.
    static std::string noDriver();
    // Why the running video driver will not do (it shows nothing), or empty.
    static std::string invisibleDriver();
    void createWindow(const WindowSettings& settings);
    void windowResized(int width, int height);
    void convert(const SDL_Event& event, std::vector<InputEvent>& out);
    void onWindowEvent(int what);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SoftCanvas> canvas_;
    std::unique_ptr<WindowPresenter> presenter_;
    std::string presentReason_;  // logged with the first frame
    SdlMedia media_;
    SdlAudio audio_;
    bool videoUp_ = false;
    bool audioUp_ = false;
    bool active_ = true;
    bool mouseIsTouch_ = false;
    unsigned long long startTicks_ = 0;
    // Where the stage sits in the window, for mapping input back to stage pixels.
    int stageWidth_ = 0;
    int stageHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    Letterbox box_;
};

}  // namespace fw
