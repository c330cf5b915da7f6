#include "platform/backend/sdl/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/SdlTexture.h"

namespace fw {
namespace {

Uint8 alphaByte(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0)); }

SDL_Color color(uint32_t rgb, Uint8 alpha) {
    return {static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
            static_cast<Uint8>(rgb & 0xFF), alpha};
}

bool axisAligned(const Point c[4]) {
    return c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x;
}

// A quad that lies on the pixel grid's axes is drawn at whole pixels, or it blurs.
void snapCorners(const Point in[4], Point out[4]) {
    bool snap = axisAligned(in);
    for (int i = 0; i < 4; ++i) out[i] = snap ? Point{std::round(in[i].x), std::round(in[i].y)} : in[i];
}

// Appends the quad of the source share [u0,u1] x [v0,v1] of a parallelogram.
void appendQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const Point c[4], double u0, double v0,
                double u1, double v1, SDL_Color col) {
    auto at = [&](double u, double w) {
        double x = c[0].x + (c[1].x - c[0].x) * u + (c[3].x - c[0].x) * w;
        double y = c[0].y + (c[1].y - c[0].y) * u + (c[3].y - c[0].y) * w;
        return SDL_Vertex{{static_cast<float>(x), static_cast<float>(y)}, col,
                          {static_cast<float>(u), static_cast<float>(w)}};
    };
    int base = static_cast<int>(v.size());
    v.push_back(at(u0, v0));
    v.push_back(at(u1, v0));
    v.push_back(at(u1, v1));
    v.push_back(at(u0, v1));
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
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
    Uint8 a = alphaByte(alpha);
    if (a == 0) return;
    Point c[4];
    snapCorners(corners, c);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    appendQuad(v, idx, c, 0, 0, 1, 1, color(rgb, a));
    // An opaque fill covers what is below: blending it would only cost (the zones of a
    // level fill the whole stage every frame).
    if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), 4, idx.data(), 6);
    if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

namespace {
bool drawable(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    return image.argb.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
}
}  // namespace

void SdlCanvas::prepare(const Image& image) {
    if (drawable(image)) textureFor(image);
}

void SdlCanvas::drawImage(const Image& image, const Point corners[4], double alpha) {
    if (!drawable(image)) return;
    if (alphaByte(alpha) == 0) return;
    SdlTexture* texture = textureFor(image);
    if (!texture || texture->empty()) return;
    drawParts(*texture, image, corners, alpha);
}

void SdlCanvas::drawParts(SdlTexture& texture, const Image& image, const Point corners[4], double alpha) {
    Point c[4];
    snapCorners(corners, c);
    // Filtering and blending cost a software GPU dearly: a picture at rest (upright, at
    // its own size) samples nearest, and an opaque one drawn fully opaque does not blend.
    bool atRest = axisAligned(c) && c[1].x - c[0].x == image.width && c[3].y - c[0].y == image.height;
    texture.setSmooth(!atRest);
    texture.setBlend(!(texture.opaque() && alpha >= 1));
    SDL_Color col = color(0xFFFFFF, alphaByte(alpha));
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    if (texture.parts().empty()) appendQuad(v, idx, c, 0, 0, 1, 1, col);
    double w = image.width, h = image.height;
    for (const auto& p : texture.parts())
        appendQuad(v, idx, c, p.x / w, p.y / h, (p.x + p.w) / w, (p.y + p.h) / h, col);
    SDL_RenderGeometry(renderer_, texture.texture(), v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

SdlTexture* SdlCanvas::textureFor(const Image& image) {
    if (image.texture && image.textureOwner == this) {
        auto* texture = static_cast<SdlTexture*>(image.texture.get());
        // The address of a destroyed canvas may be reused by a new one: check the token.
        if (texture->madeBy(alive_)) return texture;
    }
    auto texture = SdlTexture::create(renderer_, image, alive_);
    image.texture = texture;
    image.textureOwner = texture ? this : nullptr;
    return texture.get();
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
    // An empty clip must hide everything; SDL takes a zero-sized rectangle as "no clip".
    SDL_Rect r{left, top, right - left, bottom - top};
    if (right <= left || bottom <= top) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::flush() { SDL_RenderFlush(renderer_); }

}  // namespace fw
