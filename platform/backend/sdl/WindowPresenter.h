#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Letterbox.h"
#include "platform/backend/sdl/PresentChoice.h"
#include "platform/backend/soft/SoftCanvas.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace fw {

// The finished stage picture: 0xAARRGGBB rows of `width` pixels.
struct StagePicture {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Sends finished frames to one window: only the changed rectangles, scaled into the
// window's letterbox, and nothing at all when nothing changed. A resized window or one
// whose contents were lost (exposed) gets the whole picture, bars included, once.
class WindowPresenter {
public:
    // What reached the window so far (tests read it; it costs nothing).
    struct Sent {
        long updates = 0;  // calls that sent pixels to the window (surface update or present)
        long rects = 0;    // rectangles in those calls
        long whole = 0;    // of the updates, those that sent the whole window
    };

    WindowPresenter(SDL_Window* window, PresentPath path, uint32_t background, bool vsync);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    PresentPath path() const { return path_; }
    // Sends the picture's `damage` (stage pixels), or all of it when the window needs it.
    void present(const StagePicture& picture, const std::vector<PixelRect>& damage);
    // The next present sends the whole window (its contents were lost).
    void invalidate() { whole_ = true; }
    // True while the window waits for its whole picture.
    bool wantsWhole() const { return whole_; }
    const Sent& sent() const { return sent_; }
    const Letterbox& letterbox() const { return box_; }

    // Reads GL_RENDERER through a short-lived hidden GL window; none when there is no GL.
    // Needs SDL's video up.
    static std::optional<std::string> probeGlRenderer();
    // Reads PLUMIX_PRESENT (the one place), probes GL only when not forced, and sets the
    // surface path's hint. Logs an unknown setting as an error.
    static PresentChoice choose();

private:
    static int onEvent(void* self, SDL_Event* event);
    void presentSurface(const StagePicture& picture, const std::vector<PixelRect>& damage);
    void presentGpu(const StagePicture& picture, const std::vector<PixelRect>& damage);
    // Fits the letterbox to a window of w x h pixels; true when it changed.
    bool fit(int w, int h, const StagePicture& picture);
    // The window rectangle that shows stage rectangle `r` (with the letterbox's rounding).
    PixelRect toWindow(const PixelRect& r) const;
    // Writes window rectangle `w` of the scaled picture into 32-bit XRGB memory.
    void scaleInto(const StagePicture& picture, const PixelRect& w, uint32_t* dst, int pitchPixels) const;

    SDL_Window* window_;
    PresentPath path_;
    uint32_t background_;
    unsigned windowId_ = 0;
    std::atomic<bool> whole_{true};
    Letterbox box_;
    int windowW_ = -1, windowH_ = -1;
    int stageW_ = 0, stageH_ = 0;
    // Stage column (row) shown in each column (row) of the letterbox.
    std::vector<int> sourceX_, sourceY_;
    SDL_Surface* surface_ = nullptr;  // the one the window had at the last present
    std::vector<uint32_t> staging_;   // for window surfaces not in XRGB
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Sent sent_;
};

}  // namespace fw
