/*
 * Shows a finished stage picture in one SDL window, either by writing scaled pixels into the
 * window surface or by streaming stage pixels into a texture that the renderer stretches into the
 * letterbox. present() picks the path. Each path takes and clears the whole_ flag, which the event
 * watch, invalidate(), a new surface or texture, or a new size can set. It then calls fit() to
 * rebuild the letterbox and its source tables, and sends the whole window or only the damaged
 * rectangles. sent_ counts what went out, and choose() picks the path before a presenter is made.
 */
#include "platform/backend/sdl/WindowPresenter.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/system/Log.h"

namespace fw {
namespace {

SDL_Rect sdlRect(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// A rectangle lying wholly outside comes back with a zero or negative width or height, and callers
// test it with empty() before using it.
PixelRect clipTo(const PixelRect& r, int w, int h) {
    int left = std::max(0, r.x), top = std::max(0, r.y);
    int right = std::min(w, r.x + r.w), bottom = std::min(h, r.y + r.h);
    return {left, top, right - left, bottom - top};
}

// Window surfaces in these formats hold our 0xAARRGGBB words as they are.
bool takesArgbWords(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888; }

}  // namespace

WindowPresenter::WindowPresenter(SDL_Window* window, PresentPath path, uint32_t background, bool vsync)
    : window_(window), path_(path), background_(background & 0xFFFFFF), windowId_(SDL_GetWindowID(window)) {
    if (path_ == PresentPath::Gpu) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) {
            Log::write(__FILE__, __LINE__, std::string("No accelerated renderer: ") + SDL_GetError());
            // The software renderer is the fallback, so a machine without acceleration can still
            // draw on this path.
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) throw std::runtime_error(std::string("Cannot draw in the window: ") + SDL_GetError());
    }
    // Resizes and lost contents arrive while the loop pumps events: watching them here
    // keeps the input code unaware of presentation.
    SDL_AddEventWatch(&WindowPresenter::onEvent, this);
}

WindowPresenter::~WindowPresenter() {
    // The watch goes first, so that no event reaches onEvent while the renderer and texture are
    // being destroyed.
    SDL_DelEventWatch(&WindowPresenter::onEvent, this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

int WindowPresenter::onEvent(void* self, SDL_Event* event) {
    auto* presenter = static_cast<WindowPresenter*>(self);
    // A watch sees the events of every window, so only this window's events count.
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != presenter->windowId_) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_RESTORED:
            // whole_ is atomic because the watch runs wherever SDL delivers the event, not only
            // inside present().
            presenter->whole_ = true;
            break;
        default:
            break;
    }
    return 0;
}

bool WindowPresenter::fit(int w, int h, const StagePicture& picture) {
    // Nothing changed, so the source tables stay as they are and the caller needn't resend
    // everything.
    if (w == windowW_ && h == windowH_ && picture.width == stageW_ && picture.height == stageH_) return false;
    windowW_ = w;
    windowH_ = h;
    stageW_ = picture.width;
    stageH_ = picture.height;
    box_ = Letterbox::fit(w, h, stageW_, stageH_);
    // Each shown pixel takes the stage pixel under its centre.
    auto sources = [](int shown, int stage) {
        std::vector<int> out(static_cast<size_t>(std::max(0, shown)));
        for (int i = 0; i < shown; ++i)
            out[static_cast<size_t>(i)] =
                std::min(stage - 1, static_cast<int>((static_cast<long long>(2 * i + 1) * stage) / (2LL * shown)));
        return out;
    };
    sourceX_ = sources(box_.width, stageW_);
    sourceY_ = sources(box_.height, stageH_);
    return true;
}

PixelRect WindowPresenter::toWindow(const PixelRect& r) const {
    auto span = [](const std::vector<int>& sources, int from, int to) {
        // Because the sources never decrease, the shown columns whose source lies in [from, to)
        // form one run. For example, with [0,1,1] and stage column 1 alone, the run is window
        // columns 1 and 2. When scaling down, a stage column may have no shown column and so gives
        // width 0.
        auto first = std::lower_bound(sources.begin(), sources.end(), from);
        auto last = std::lower_bound(first, sources.end(), to);
        return std::pair<int, int>(static_cast<int>(first - sources.begin()), static_cast<int>(last - first));
    };
    auto [x, w] = span(sourceX_, r.x, r.x + r.w);
    auto [y, h] = span(sourceY_, r.y, r.y + r.h);
    return {box_.x + x, box_.y + y, w, h};
}

void WindowPresenter::scaleInto(const StagePicture& picture, const PixelRect& w, uint32_t* dst,
                                int pitchPixels) const {
    const uint32_t bar = 0xFF000000u | background_;
    // In this case window column equals stage column, so whole rows are copied instead of looked
    // up pixel by pixel.
    const bool identity = box_.identity() && box_.width == picture.width && box_.height == picture.height;
    for (int row = 0; row < w.h; ++row) {
        uint32_t* out = dst + static_cast<ptrdiff_t>(row) * pitchPixels;
        const int wy = w.y + row;
        const int by = wy - box_.y;
        // Rows above or below the letterbox are bar rows in the opaque background colour.
        if (by < 0 || by >= box_.height) {
            std::fill(out, out + w.w, bar);
            continue;
        }
        const uint32_t* in = picture.pixels + static_cast<ptrdiff_t>(sourceY_[static_cast<size_t>(by)]) * picture.width;
        if (identity) {
            std::memcpy(out, in + w.x, sizeof(uint32_t) * static_cast<size_t>(w.w));
            continue;
        }
        for (int col = 0; col < w.w; ++col) {
            const int bx = w.x + col - box_.x;
            out[col] = bx < 0 || bx >= box_.width ? bar : in[sourceX_[static_cast<size_t>(bx)]];
        }
    }
}

void WindowPresenter::present(const StagePicture& picture, const std::vector<PixelRect>& damage) {
    // An empty picture sends nothing and leaves whole_ set, so a pending full redraw is not lost.
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0) return;
    if (path_ == PresentPath::Gpu)
        presentGpu(picture, damage);
    else
        presentSurface(picture, damage);
}

void WindowPresenter::presentSurface(const StagePicture& picture, const std::vector<PixelRect>& damage) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;  // a window being resized can have none for a moment: the next frame sends it whole
    // exchange() reads and clears the flag in one step, so an event arriving during this present
    // sets it again for the next one.
    bool whole = whole_.exchange(false);
    // A different surface object holds none of the pixels sent before.
    if (s != surface_) whole = true;
    surface_ = s;
    if (fit(s->w, s->h, picture)) whole = true;

    std::vector<SDL_Rect> rects;
    if (whole) {
        rects.push_back({0, 0, s->w, s->h});
    } else {
        for (const PixelRect& d : damage) {
            // Damage is clipped to the stage, mapped through the letterbox's rounding, then
            // clipped to the surface.
            PixelRect r = clipTo(toWindow(clipTo(d, picture.width, picture.height)), s->w, s->h);
            if (!r.empty()) rects.push_back(sdlRect(r));
        }
    }
    if (rects.empty()) return;

    // Some surfaces need locking before their pixels may be touched.
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const bool direct = takesArgbWords(s->format->format);
    for (const SDL_Rect& r : rects) {
        auto* at = static_cast<unsigned char*>(s->pixels) + static_cast<ptrdiff_t>(r.y) * s->pitch +
                   static_cast<ptrdiff_t>(r.x) * s->format->BytesPerPixel;
        if (direct) {
            // Direct formats take 4 bytes per pixel, so the pitch in words is the byte pitch over
            // 4.
            scaleInto(picture, {r.x, r.y, r.w, r.h}, reinterpret_cast<uint32_t*>(at), s->pitch / 4);
        } else {
            // Other formats are scaled into a tight buffer of r.w words per row, then converted
            // into the surface.
            staging_.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
            scaleInto(picture, {r.x, r.y, r.w, r.h}, staging_.data(), r.w);
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, staging_.data(), r.w * 4, s->format->format, at,
                              s->pitch);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    // Only the listed rectangles are copied to the screen.
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    ++sent_.updates;
    sent_.rects += static_cast<long>(rects.size());
    if (whole) ++sent_.whole;
}

void WindowPresenter::presentGpu(const StagePicture& picture, const std::vector<PixelRect>& damage) {
    bool whole = whole_.exchange(false);
    int tw = 0, th = 0;
    if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
    // A texture of the wrong size is replaced. A new texture holds no earlier picture, so it must
    // be filled whole.
    if (!texture_ || tw != picture.width || th != picture.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture.width,
                                     picture.height);
        if (!texture_) throw std::runtime_error(std::string("No texture for the window: ") + SDL_GetError());
        whole = true;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (fit(w, h, picture)) whole = true;

    long rects = 0;
    const int pitch = picture.width * 4;
    if (whole) {
        // Scaling happens in the renderer, so the texture always holds stage pixels at stage size.
        SDL_UpdateTexture(texture_, nullptr, picture.pixels, pitch);
        rects = 1;
    } else {
        for (const PixelRect& d : damage) {
            PixelRect r = clipTo(d, picture.width, picture.height);
            if (r.empty()) continue;
            SDL_Rect sr = sdlRect(r);
            SDL_UpdateTexture(texture_, &sr,
                              picture.pixels + static_cast<ptrdiff_t>(r.y) * picture.width + r.x, pitch);
            ++rects;
        }
    }
    if (rects == 0) return;
    // The back buffer holds no earlier frame we could rely on: the whole window is drawn.
    SDL_SetTextureScaleMode(texture_, box_.identity() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer_, (background_ >> 16) & 0xFF, (background_ >> 8) & 0xFF, background_ & 0xFF,
                           0xFF);
    // Clearing paints the bars, and the copy below covers only the letterbox.
    SDL_RenderClear(renderer_);
    SDL_Rect dst{box_.x, box_.y, box_.width, box_.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    ++sent_.updates;
    sent_.rects += rects;
    if (whole) ++sent_.whole;
}

std::optional<std::string> WindowPresenter::probeGlRenderer() {
    // A hidden 1x1 window is enough to get a GL context whose renderer name can be read.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return std::nullopt;
    std::optional<std::string> renderer;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const GLubyte*(APIENTRY*)(GLenum);
        // glGetString is looked up through SDL, so no GL library needs to be linked.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (getString)
            if (const GLubyte* name = getString(GL_RENDERER)) renderer = reinterpret_cast<const char*>(name);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    // Whatever the probe window reported must not reach the game's window handling.
    SDL_PumpEvents();
    // The probe window's events are pumped first, then dropped.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return renderer;
}

PresentChoice WindowPresenter::choose() {
    PresentChoice choice =
        choosePresentPath(SDL_getenv("PLUMIX_PRESENT"), &WindowPresenter::probeGlRenderer, &gpuDeviceNodePresent);
    if (!choice.error.empty()) {
        std::fprintf(stderr, "Error : %s\n", choice.error.c_str());
        Log::write(__FILE__, __LINE__, choice.error);
    }
    // Without this SDL may send the window surface through a GL texture of its own,
    // which on a processor-drawn GL costs more than the drawing.
    if (choice.path == PresentPath::Surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return choice;
}

}  // namespace fw
