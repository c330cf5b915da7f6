#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace fw {

// A number no other picture made in this run has: canvases tell pictures apart by it,
// since a freed picture's address is soon reused by the next one.
inline uint64_t newImageGeneration() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// Decoded pixels, 32-bit ARGB (0xAARRGGBB), straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    // Which picture this is. Whoever changes `argb` after the picture was drawn must take
    // a new one (generation = newImageGeneration()), or canvases keep the old pixels.
    uint64_t generation = newImageGeneration();
    // A canvas keeps its texture of this image here.
    mutable std::shared_ptr<void> texture;
    mutable const void* textureOwner = nullptr;
};

// Whatever a backend needs to play a sound file again (decoded samples or a stream).
struct SoundData {
    virtual ~SoundData() = default;
    std::string path;
    bool music = false;
};

// Where a frame is drawn. Corners are given clockwise from the top-left of the source.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void clear(uint32_t rgb) = 0;
    virtual void fillQuad(const Point corners[4], uint32_t rgb, double alpha) = 0;
    virtual void drawImage(const Image& image, const Point corners[4], double alpha) = 0;
    // Clip to an axis-aligned rectangle in stage pixels; nullptr clears the clip.
    virtual void setClip(const Rectangle* clip) = 0;
};

// Resize carries the window's new size in x and y.
enum class InputKind { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp, Resize };

// Input as the machine reports it, in stage pixels.
struct InputEvent {
    InputKind kind;
    double x = 0;
    double y = 0;
    long long fingerId = 0;  // for finger events
};

struct WindowSettings {
    int width = 1024;
    int height = 768;
    double frameRate = 60;
    uint32_t background = 0xFFFFFF;
    int flags = 0;
    std::string title;
    std::string appId;
};

// The one seam to the machine: a real window (SDL) or the headless test backend.
class Backend {
public:
    virtual ~Backend() = default;

    // Opens the window. Raises an error with a clear text when no display is available.
    virtual void open(const WindowSettings& settings) = 0;
    // True when the backend runs the loop itself (a window); false when tests drive it.
    virtual bool runsOwnLoop() const = 0;
    // True when the window needs a frame though the stage did not change (it lost its
    // picture, say).
    virtual bool wantsFrame() { return false; }

    // Milliseconds since the backend started (whole).
    virtual long nowMs() = 0;
    // Moves pending input into `out`. Returns false when the user asked to quit.
    virtual bool pumpInput(std::vector<InputEvent>& out) = 0;
    // Sleeps until the next event or at most `ms` milliseconds.
    virtual void waitEvent(int ms) = 0;
    // An inactive (minimised) window gets no frames.
    virtual bool active() = 0;
    virtual bool hasTouchDevice() = 0;

    // Returns where to draw this frame, or nullptr when nothing is to be drawn.
    virtual Canvas* beginFrame() = 0;
    virtual void endFrame() = 0;

    // Decodes a picture; nullptr when the file is missing or does not decode. May be
    // called from a worker thread (the splash decodes pictures ahead on one), so it
    // touches nothing but the file and the picture it returns.
    virtual std::shared_ptr<Image> loadImage(const std::string& path) = 0;
    // Readies a decoded picture for drawing (its texture, say) ahead of its first frame,
    // so that frame does not pay for it. Nothing to ready by default.
    virtual void prepareImage(const Image& /*image*/) {}
    // Called on a worker thread as its job ends: lets go of what the machine's libraries
    // keep per thread (SDL's error text), or every such thread would leave it behind.
    virtual void endWorkerThread() {}
    // Renders one line of text; nullptr when the font cannot be opened.
    virtual std::shared_ptr<Image> renderText(const std::string& fontPath, int pointSize, uint32_t rgb,
                                              const std::string& text) = 0;

    // nullptr when the file cannot be read.
    virtual std::shared_ptr<SoundData> loadSound(const std::string& path, bool music) = 0;
    // Returns a channel id, or -1 when nothing plays (no audio device, say).
    virtual int playSound(const std::shared_ptr<SoundData>& sound, double startMs, int loops, double volume,
                          double pan) = 0;
    virtual void setChannelTransform(int channel, double volume, double pan) = 0;
    virtual void stopChannel(int channel) = 0;
    // Channels that finished since the last call.
    virtual std::vector<int> finishedChannels() = 0;

    virtual void serviceCall(const std::string& method, const std::string& parameters) = 0;
};

}  // namespace fw
