#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/backend/BackendFactory.h"
#include "platform/backend/sdl/SanitizerSupport.h"
#include "platform/backend/sdl/VideoStart.h"
#include "platform/system/Log.h"

namespace fw {
namespace {

const char* const kOpenMethod = "palm://com.palm.applicationManager/open";

bool isWebAddress(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

// The window flags of Lib::create.
// HARDWARE (8) is no longer ours to pick: the presenter chooses by what the machine has.
constexpr int kFullscreen = 1, kBorderless = 2, kResizable = 4, kVsync = 16;

Uint32 windowFlags(int flags) {
    Uint32 out = SDL_WINDOW_SHOWN;
    if (flags & kFullscreen) out |= SDL_WINDOW_FULLSCREEN;
    if (flags & kBorderless) out |= SDL_WINDOW_BORDERLESS;
    if (flags & kResizable) out |= SDL_WINDOW_RESIZABLE;
    return out;
}

}  // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    keepGlDriversLoadedForLeakCheck();
    audio_.close();
    presenter_.reset();
    canvas_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::open(const WindowSettings& settings) {
    // We make the mouse and touch events ourselves; SDL's copies of one as the other
    // would deliver every press twice. A variable set in the environment still wins, so
    // SDL_MOUSE_TOUCH_EVENTS=1 tries the touch paths with a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    startVisibleVideo();
    mouseIsTouch_ = SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE);
    startTicks_ = SDL_GetTicks64();
    createWindow(settings);
    // The stage keeps the size the game asked for; input is mapped from wherever the
    // window shows it.
    stageWidth_ = settings.width;
    stageHeight_ = settings.height;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    windowResized(w, h);
    // Without a sound device the game runs silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        audioUp_ = true;
        audio_.open();
    } else {
        Log::write(__FILE__, __LINE__, std::string("No sound: ") + SDL_GetError());
    }
}

void SdlBackend::startVisibleVideo() {
    auto attempt = [this]() -> VideoTry {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return {false, noDriver()};
        videoUp_ = true;
        std::string why = invisibleDriver();
        return {why.empty(), why};
    };
    auto undo = [this] {
        if (!videoUp_) return;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoUp_ = false;
    };
    auto pause = [](int ms) { SDL_Delay(static_cast<Uint32>(ms)); };
    VideoTry got = startVideo(attempt, undo, pause, displayNamed());
    if (!got.ok) throw std::runtime_error(got.error);
}

std::string SdlBackend::noDriver() {
    // Left to pick for itself, SDL tries a named display first; failing, it was turned away.
    const std::string refused = refusedDisplayError();
    if (!refused.empty() && !SDL_getenv("SDL_VIDEODRIVER")) return refused;
    return std::string("Cannot open the window (no display?): ") + SDL_GetError();
}

std::string SdlBackend::invisibleDriver() {
    // With no display SDL falls back to drivers that draw where no one sees: the game
    // would run unseen and could never be closed. Only an explicit request gets them.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver == "offscreen" || driver == "dummy";
    if (!invisible || (asked && driver == asked)) return "";
    // A display that is named but turns us away is a different fault from none at all.
    const std::string refused = refusedDisplayError();
    if (!refused.empty()) return refused;
    return "Cannot open the window: no display (SDL offers only its " + driver + " driver)";
}

void SdlBackend::createWindow(const WindowSettings& settings) {
    // Decided before the window exists: the surface path's hint must be set before SDL
    // makes the window's surface.
    const PresentChoice choice = WindowPresenter::choose();
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, windowFlags(settings.flags));
    if (!window_) throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    // Frames are paced by the loop's own waiting, not by vsync, unless asked for.
    presenter_ = std::make_unique<WindowPresenter>(window_, choice.path, settings.background,
                                                   (settings.flags & kVsync) != 0);
    presentReason_ = std::string("Presenting through the ") + presentPathName(choice.path) + " path (" +
                     choice.reason + ")";
    // The stage keeps its size whatever the window does; the presenter scales it.
    canvas_ = std::make_unique<SoftCanvas>(settings.width > 0 ? settings.width : 1024,
                                           settings.height > 0 ? settings.height : 768);
}

bool SdlBackend::wantsFrame() { return presenter_ && presenter_->wantsWhole(); }

long SdlBackend::nowMs() { return static_cast<long>(SDL_GetTicks64() - startTicks_); }

bool SdlBackend::hasTouchDevice() { return SDL_GetNumTouchDevices() > 0; }

bool SdlBackend::pumpInput(std::vector<InputEvent>& out) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            running = false;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            windowResized(event.window.data1, event.window.data2);
            out.push_back({InputKind::Resize, static_cast<double>(event.window.data1),
                           static_cast<double>(event.window.data2), 0});
        } else if (event.type == SDL_WINDOWEVENT) {
            onWindowEvent(event.window.event);
        } else {
            convert(event, out);
        }
    }
    return running;
}

void SdlBackend::windowResized(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    box_ = Letterbox::fit(width, height, stageWidth_, stageHeight_);
}

void SdlBackend::convert(const SDL_Event& e, std::vector<InputEvent>& out) {
    // Positions leave here in stage pixels; a press on a bar lies outside the stage.
    auto push = [&](InputKind kind, double windowX, double windowY, long long finger) {
        Point p = box_.toStage(windowX, windowY);
        out.push_back({kind, p.x, p.y, finger});
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Presses made up by SDL from a finger, or (when the mouse acts as a finger)
            // the mouse itself, would arrive twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || mouseIsTouch_ || e.button.button != SDL_BUTTON_LEFT) return;
            push(e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp, e.button.x, e.button.y, 0);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || mouseIsTouch_) return;
            push(InputKind::MouseMove, e.motion.x, e.motion.y, 0);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger comes as a share of the window's size.
            InputKind kind = e.type == SDL_FINGERDOWN   ? InputKind::FingerDown
                             : e.type == SDL_FINGERUP ? InputKind::FingerUp
                                                      : InputKind::FingerMove;
            push(kind, e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_,
                 static_cast<long long>(e.tfinger.fingerId));
            return;
        }
        default:
            return;
    }
}

void SdlBackend::onWindowEvent(int what) {
    switch (what) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Only a minimised or hidden window stops drawing: one that merely lost the
            // focus stays on screen and must keep its picture current.
            active_ = false;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            active_ = true;
            break;
        default:
            break;
    }
}

void SdlBackend::waitEvent(int ms) {
    // A null event leaves what woke us in the queue for the next pumpInput.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

Canvas* SdlBackend::beginFrame() {
    if (!active_ || !canvas_) return nullptr;
    canvas_->beginFrame();
    return canvas_.get();
}

void SdlBackend::endFrame() {
    if (!canvas_ || !presenter_) return;
    if (!presentReason_.empty()) {
        Log::write(__FILE__, __LINE__, presentReason_);
        presentReason_.clear();
    }
    const std::vector<PixelRect>& damage = canvas_->endFrame();
    presenter_->present({canvas_->pixels(), canvas_->width(), canvas_->height()}, damage);
}

void SdlBackend::serviceCall(const std::string& method, const std::string& parameters) {
    auto json = nlohmann::json::parse(parameters, nullptr, false);
    if (method == kOpenMethod && json.is_object() && json.contains("target") && json["target"].is_string()) {
        std::string target = json["target"].get<std::string>();
        if (isWebAddress(target)) {
            if (SDL_OpenURL(target.c_str()) != 0)
                Log::write(__FILE__, __LINE__, "Could not open " + target + ": " + SDL_GetError());
            return;
        }
    }
    Log::write(__FILE__, __LINE__, "Service call ignored: " + method + " " + parameters);
}

}  // namespace fw

namespace fw {
std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<SdlBackend>(); }
}  // namespace fw
