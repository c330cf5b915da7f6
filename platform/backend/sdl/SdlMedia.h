#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend/Backend.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace fw {

// Pictures through SDL_image and lines of text through SDL_ttf, both as straight-alpha
// ARGB images. Needs no window, so the headless backend uses it too.
class SdlMedia {
public:
    SdlMedia();
    ~SdlMedia();
    SdlMedia(const SdlMedia&) = delete;
    SdlMedia& operator=(const SdlMedia&) = delete;

    std::shared_ptr<Image> loadImage(const std::string& path);
    std::shared_ptr<Image> renderText(const std::string& fontPath, int pointSize, uint32_t rgb,
                                      const std::string& text);

    // Writes opaque 0xAARRGGBB pixels, `width` a row, as a PNG file; false when that fails.
    static bool savePng(const std::string& path, int width, int height, const uint32_t* argb);

    // Lets go of what SDL keeps for the calling thread (a worker's, as it ends).
    static void releaseThreadState();

    // Copies any surface into an image (converting it to ARGB8888 first).
    static std::shared_ptr<Image> imageFromSurface(SDL_Surface* surface);

private:
    TTF_Font* font(const std::string& path, int pointSize);

    bool ttfReady_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // nullptr: failed to open
};

}  // namespace fw
