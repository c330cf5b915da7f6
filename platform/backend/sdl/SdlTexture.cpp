#include "platform/backend/sdl/SdlTexture.h"

#include <SDL.h>

#include <algorithm>

namespace fw {
namespace {

constexpr int kTile = 32;
constexpr long kSmallestSplit = 256L * 256L;  // smaller pictures are drawn whole

bool anyInk(const Image& img, int x0, int y0, int x1, int y1) {
    // One pixel of margin: smooth sampling reaches that far into a neighbouring tile.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(img.width, x1 + 1);
    y1 = std::min(img.height, y1 + 1);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = img.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(img.width);
        for (int x = x0; x < x1; ++x)
            if (row[x] >> 24) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<SdlTexture> SdlTexture::create(SDL_Renderer* renderer, const Image& image,
                                               std::weak_ptr<char> rendererAlive) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image.argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    std::shared_ptr<SdlTexture> tex(new SdlTexture(t, std::move(rendererAlive)));
    tex->opaque_ =
        std::all_of(image.argb.begin(), image.argb.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
    if (!tex->opaque_ && static_cast<long>(image.width) * image.height >= kSmallestSplit) tex->findParts(image);
    return tex;
}

SdlTexture::~SdlTexture() {
    if (!alive_.expired()) SDL_DestroyTexture(texture_);
}

// Runs of inked tiles along each row of tiles; a run that repeats the one straight
// above it (the sides of a frame) grows downwards instead.
void SdlTexture::findParts(const Image& image) {
    std::vector<Part> parts;
    long inked = 0;
    int columns = (image.width + kTile - 1) / kTile;
    for (int ty = 0; ty < image.height; ty += kTile) {
        int th = std::min(kTile, image.height - ty);
        int runStart = -1;
        for (int i = 0; i <= columns; ++i) {  // one step past the last tile closes a run
            int tx = i * kTile;
            bool ink = i < columns && anyInk(image, tx, ty, std::min(tx + kTile, image.width), ty + th);
            if (ink && runStart < 0) runStart = tx;
            if (ink || runStart < 0) continue;
            int runEnd = std::min(tx, image.width);
            inked += static_cast<long>(runEnd - runStart) * th;
            auto above = std::find_if(parts.begin(), parts.end(), [&](const Part& p) {
                return p.x == runStart && p.w == runEnd - runStart && p.y + p.h == ty;
            });
            if (above != parts.end())
                above->h += th;
            else
                parts.push_back({runStart, ty, runEnd - runStart, th});
            runStart = -1;
        }
    }
    empty_ = parts.empty();
    // Splitting only pays when it leaves out a good share of the picture.
    if (inked * 10 < static_cast<long>(image.width) * image.height * 8) parts_ = std::move(parts);
}

void SdlTexture::setSmooth(bool smooth) {
    if (smooth == smooth_) return;
    SDL_SetTextureScaleMode(texture_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    smooth_ = smooth;
}

void SdlTexture::setBlend(bool blend) {
    if (blend == blend_) return;
    SDL_SetTextureBlendMode(texture_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    blend_ = blend;
}

}  // namespace fw
