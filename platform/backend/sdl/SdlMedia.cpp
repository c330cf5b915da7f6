/*
 * Loads pictures through SDL_image and renders text through SDL_ttf. Both paths end in
 * imageFromSurface, which converts the surface to ARGB8888 and copies it into a tightly packed
 * Image. SDL_ttf is started once in the constructor. Fonts are cached per path and point size,
 * including failures, and are closed in the destructor before TTF_Quit. savePng goes the other
 * way, wrapping packed pixels in a surface without copying them.
 */
#include "platform/backend/sdl/SdlMedia.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>

#include "platform/system/Log.h"

namespace fw {

SdlMedia::SdlMedia() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::write(__FILE__, __LINE__, std::string("Text is not available: ") + TTF_GetError());
}

SdlMedia::~SdlMedia() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

std::shared_ptr<Image> SdlMedia::imageFromSurface(SDL_Surface* surface) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    auto image = std::make_shared<Image>();
    image->width = argb->w;
    image->height = argb->h;
    image->argb.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    // Locking makes the pixels addressable for surfaces that need it before `pixels` is read.
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        // A surface row may be padded past w*4 bytes, so each row is copied on its own. With width
        // 3 and pitch 16, 12 bytes go per row and 4 are skipped.
        const auto* src = static_cast<const unsigned char*>(argb->pixels) + static_cast<ptrdiff_t>(row) * argb->pitch;
        std::memcpy(image->argb.data() + static_cast<size_t>(row) * static_cast<size_t>(argb->w), src,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

bool SdlMedia::savePng(const std::string& path, int width, int height, const uint32_t* argb) {
    // SDL only reads the pixels, whatever the pointer's constness says.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    // The surface only borrows `argb`, and its pitch of width*4 means the rows must be packed.
    if (!surface) return false;
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

std::shared_ptr<Image> SdlMedia::loadImage(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return nullptr;
    auto image = imageFromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

TTF_Font* SdlMedia::font(const std::string& path, int pointSize) {
    auto key = std::make_pair(path, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // When SDL_ttf failed to start, no font is tried and the result is nullptr.
    TTF_Font* f = ttfReady_ ? TTF_OpenFont(path.c_str(), pointSize) : nullptr;
    if (!f) Log::write(__FILE__, __LINE__, "Could not open font: " + path);
    // A failed open is cached as nullptr, so a bad path is logged once and not tried again.
    fonts_[key] = f;
    return f;
}

std::shared_ptr<Image> SdlMedia::renderText(const std::string& fontPath, int pointSize, uint32_t rgb,
                                            const std::string& text) {
    // Sizes below 1 become 1, so 0 and -3 share the cache entry of size 1.
    TTF_Font* f = font(fontPath, pointSize < 1 ? 1 : pointSize);
    if (!f) return nullptr;
    if (text.empty()) {
        // Nothing to draw, but the line still has the font's height.
        auto image = std::make_shared<Image>();
        image->height = TTF_FontHeight(f);
        return image;
    }
    SDL_Color color{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                    static_cast<Uint8>(rgb & 0xFF), 0xFF};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), color);
    // A failed render still gives an image, with zero size and no pixels; only a missing font
    // gives nullptr.
    if (!surface) return std::make_shared<Image>();
    auto image = imageFromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

// Frees what SDL keeps in thread-local storage for the calling thread.
void SdlMedia::releaseThreadState() { SDL_TLSCleanup(); }

}  // namespace fw
