#include "platform/backend/headless/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <stdexcept>

#include "platform/backend/sdl/SdlCanvas.h"
#include "platform/backend/sdl/SdlMedia.h"
#include "platform/display/Lib.h"

namespace fw {

struct HeadlessBackend::Target {
    SDL_Surface* surface = nullptr;
    std::unique_ptr<SdlCanvas> canvas;
    ~Target() {
        canvas.reset();  // the renderer goes before the surface it draws on
        if (surface) SDL_FreeSurface(surface);
    }
};

HeadlessBackend::HeadlessBackend() : media_(std::make_unique<SdlMedia>()) {}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::open(const WindowSettings& settings) {
    settings_ = settings;
    opened_ = true;
}

bool HeadlessBackend::pumpInput(std::vector<InputEvent>& out) {
    out.insert(out.end(), input_.begin(), input_.end());
    input_.clear();
    return true;
}

SdlCanvas& HeadlessBackend::canvas() {
    if (!target_) {
        // The software renderer draws into plain memory: no SDL_Init, no display.
        auto target = std::make_unique<Target>();
        int w = settings_.width > 0 ? settings_.width : 1024;
        int h = settings_.height > 0 ? settings_.height : 768;
        target->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target->surface) throw std::runtime_error(std::string("No drawing surface: ") + SDL_GetError());
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target->surface);
        if (!renderer) throw std::runtime_error(std::string("No software renderer: ") + SDL_GetError());
        target->canvas = std::make_unique<SdlCanvas>(renderer);
        target_ = std::move(target);
    }
    return *target_->canvas;
}

Canvas* HeadlessBackend::beginFrame() { return drawing_ ? &canvas() : nullptr; }

void HeadlessBackend::endFrame() {
    if (target_) target_->canvas->flush();
}

bool HeadlessBackend::screenshot(const std::string& path) {
    SdlCanvas& c = canvas();
    Lib::render(c);
    c.flush();
    return IMG_SavePNG(target_->surface, path.c_str()) == 0;
}

uint32_t HeadlessBackend::pixel(int x, int y) const {
    if (!target_) return 0;
    SDL_Surface* s = target_->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

std::shared_ptr<Image> HeadlessBackend::loadImage(const std::string& path) { return media_->loadImage(path); }

void HeadlessBackend::prepareImage(const Image& image) {
    ++prepared_;
    if (drawing_) canvas().prepare(image);
}

std::shared_ptr<Image> HeadlessBackend::renderText(const std::string& fontPath, int pointSize, uint32_t rgb,
                                                   const std::string& text) {
    return media_->renderText(fontPath, pointSize, rgb, text);
}

std::shared_ptr<SoundData> HeadlessBackend::loadSound(const std::string& path, bool music) {
    if (!std::ifstream(path, std::ios::binary).good()) return nullptr;
    auto sound = std::make_shared<SoundData>();
    sound->path = path;
    sound->music = music;
    return sound;
}

int HeadlessBackend::playSound(const std::shared_ptr<SoundData>& sound, double startMs, int loops, double volume,
                               double pan) {
    if (!sound) return -1;
    int channel = nextChannel_++;
    sounds.push_back({sound->path, sound->music, loops, volume, pan, startMs, channel, false});
    return channel;
}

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

void HeadlessBackend::stopChannel(int channel) {
    if (auto* s = soundOn(channel)) s->stopped = true;
}

std::vector<int> HeadlessBackend::finishedChannels() {
    std::vector<int> out;
    out.swap(finished_);
    return out;
}

void HeadlessBackend::serviceCall(const std::string& method, const std::string& parameters) {
    serviceCalls.push_back({method, parameters});
}

}  // namespace fw
