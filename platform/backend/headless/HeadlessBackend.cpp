/*
 * Stands in for the window backend in tests. Input comes from a queue that queueInput fills and
 * pumpInput drains. Sounds and service calls are only recorded into the public vectors. Drawing
 * goes to an in-memory canvas, made on first use, and happens only when setDrawing is on. Pictures
 * and text still decode through SdlMedia, and sound files are checked with SdlAudio's decoder, so
 * a file that fails in the window fails here too.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <fstream>

#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlMedia.h"
#include "platform/backend/soft/SoftCanvas.h"
#include "platform/display/Lib.h"
#include "platform/system/Log.h"

namespace fw {

// media_ exists from construction, so images and text load even before open.
HeadlessBackend::HeadlessBackend() : media_(std::make_unique<SdlMedia>()) {}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::open(const WindowSettings& settings) {
    settings_ = settings;
    opened_ = true;
}

// Appends, so events already in the caller's vector stay. Clearing delivers each queued event
// once. It always returns true: nothing here asks to quit.
bool HeadlessBackend::pumpInput(std::vector<InputEvent>& out) {
    out.insert(out.end(), input_.begin(), input_.end());
    input_.clear();
    return true;
}

SoftCanvas& HeadlessBackend::canvas() {
    if (!canvas_) {
        // A width or height of zero or less falls back, so settings of 0x600 give a 1024x600
        // canvas. The canvas is never remade, so a later open with another size keeps the first
        // one.
        int w = settings_.width > 0 ? settings_.width : 1024;
        int h = settings_.height > 0 ? settings_.height : 768;
        canvas_ = std::make_unique<SoftCanvas>(w, h);
    }
    return *canvas_;
}

Canvas* HeadlessBackend::beginFrame() {
    // With drawing off the caller gets no canvas and draws nothing.
    if (!drawing_) return nullptr;
    canvas().beginFrame();
    return canvas_.get();
}

void HeadlessBackend::endFrame() {
    if (canvas_) canvas_->endFrame();
}

// Draws whether or not drawing is on, making the canvas if needed.
bool HeadlessBackend::screenshot(const std::string& path) {
    SoftCanvas& c = canvas();
    c.beginFrame();
    Lib::render(c);
    c.endFrame();
    return SdlMedia::savePng(path, c.width(), c.height(), c.pixels());
}

// Zero until some drawing has made the canvas.
uint32_t HeadlessBackend::pixel(int x, int y) const { return canvas_ ? canvas_->pixel(x, y) : 0; }

std::shared_ptr<Image> HeadlessBackend::loadImage(const std::string& path) { return media_->loadImage(path); }

void HeadlessBackend::endWorkerThread() { SdlMedia::releaseThreadState(); }

void HeadlessBackend::prepareImage(const Image& image) {
    // Counted even with drawing off.
    ++prepared_;
    if (drawing_) canvas().prepare(image);
}

std::shared_ptr<Image> HeadlessBackend::renderText(const std::string& fontPath, int pointSize, uint32_t rgb,
                                                   const std::string& text) {
    return media_->renderText(fontPath, pointSize, rgb, text);
}

std::shared_ptr<SoundData> HeadlessBackend::loadSound(const std::string& path, bool music) {
    // Keyed by path and kind, so one file loaded as music and as an effect gives two entries. A
    // hit returns the same shared object without touching the file.
    auto key = std::make_pair(path, music);
    if (auto it = loadedSounds_.find(key); it != loadedSounds_.end()) return it->second;
    // A missing or unreadable file returns null with no log line.
    if (!std::ifstream(path, std::ios::binary).good()) return nullptr;
    // A file the window could not decode does not load here either.
    std::string error;
    if (!SdlAudio::decodes(path, error)) {
        Log::write(__FILE__, __LINE__, "Could not decode " + path + ": " + error);
        return nullptr;
    }
    auto sound = std::make_shared<SoundData>();
    sound->path = path;
    sound->music = music;
    loadedSounds_[key] = sound;
    return sound;
}

int HeadlessBackend::playSound(const std::shared_ptr<SoundData>& sound, double startMs, int loops, double volume,
                               double pan) {
    if (!sound) return -1;
    // Ids start at 1 and only grow, so none is reused. A null sound records nothing.
    int channel = nextChannel_++;
    sounds.push_back({sound->path, sound->music, loops, volume, pan, startMs, channel, false});
    return channel;
}

// Linear search. Stopped entries are still found and can still be changed.
HeadlessBackend::PlayedSound* HeadlessBackend::soundOn(int channel) {
    for (auto& s : sounds)
        if (s.channel == channel) return &s;
    return nullptr;
}

void HeadlessBackend::setChannelTransform(int channel, double volume, double pan) {
    if (auto* s = soundOn(channel)) {
        s->volume = volume;
        s->pan = pan;
    }
}

// The entry is kept for tests to inspect and is not added to the finished list.
void HeadlessBackend::stopChannel(int channel) {
    if (auto* s = soundOn(channel)) s->stopped = true;
}

std::vector<int> HeadlessBackend::finishedChannels() {
    std::vector<int> out;
    // Swapping hands the list over and empties it, so each finishChannel is reported once.
    out.swap(finished_);
    return out;
}

void HeadlessBackend::serviceCall(const std::string& method, const std::string& parameters) {
    serviceCalls.push_back({method, parameters});
}

}  // namespace fw
