#include "platform/backend/sdl/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace fw {
namespace {

// What an image keeps of its texture: destroyed with the image unless the renderer
// (and with it every texture) is already gone.
struct TextureHolder {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<char> rendererAlive;
    TextureHolder(SDL_Texture* t, std::weak_ptr<char> alive) : texture(t), rendererAlive(std::move(alive)) {}
    TextureHolder(const TextureHolder&) = delete;
    TextureHolder& operator=(const TextureHolder&) = delete;
    ~TextureHolder() {
        if (!rendererAlive.expired()) SDL_DestroyTexture(texture);
    }
};

Uint8 alphaByte(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0)); }

// A quad that lies on the pixel grid's axes is drawn at whole pixels, or it blurs.
bool axisAligned(const Point c[4]) {
    return c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer), alive_(std::make_shared<char>(0)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() {
    alive_.reset();
    SDL_DestroyRenderer(renderer_);
}

void SdlCanvas::clear(uint32_t rgb) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::fillQuad(const Point corners[4], uint32_t rgb, double alpha) {
    drawQuad(nullptr, corners, rgb, alpha);
}

void SdlCanvas::drawImage(const Image& image, const Point corners[4], double alpha) {
    if (image.width <= 0 || image.height <= 0) return;
    if (image.argb.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) return;
    if (SDL_Texture* texture = textureFor(image)) drawQuad(texture, corners, 0xFFFFFF, alpha);
}

void SdlCanvas::drawQuad(SDL_Texture* texture, const Point corners[4], uint32_t rgb, double alpha) {
    Uint8 a = alphaByte(alpha);
    if (a == 0) return;
    static const float u[4] = {0, 1, 1, 0};
    static const float v[4] = {0, 0, 1, 1};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    bool snap = axisAligned(corners);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        double px = snap ? std::round(corners[i].x) : corners[i].x;
        double py = snap ? std::round(corners[i].y) : corners[i].y;
        vertices[i].position = {static_cast<float>(px), static_cast<float>(py)};
        vertices[i].color = {static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                             static_cast<Uint8>(rgb & 0xFF), a};
        vertices[i].tex_coord = {u[i], v[i]};
    }
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

SDL_Texture* SdlCanvas::textureFor(const Image& image) {
    if (image.texture && image.textureOwner == this) {
        auto holder = std::static_pointer_cast<TextureHolder>(image.texture);
        // The address of a destroyed canvas may be reused by a new one: check the token.
        if (holder->rendererAlive.lock() == alive_) return holder->texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image.argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    image.texture = std::make_shared<TextureHolder>(texture, alive_);
    image.textureOwner = this;
    return texture;
}

void SdlCanvas::setClip(const Rectangle* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int left = static_cast<int>(std::floor(clip->x));
    int top = static_cast<int>(std::floor(clip->y));
    int right = static_cast<int>(std::ceil(clip->right()));
    int bottom = static_cast<int>(std::ceil(clip->bottom()));
    // An empty clip must hide everything; SDL treats a zero-sized rectangle as "no clip".
    SDL_Rect r{left, top, std::max(1, right - left), std::max(1, bottom - top)};
    if (right <= left || bottom <= top) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::flush() { SDL_RenderFlush(renderer_); }

}  // namespace fw
