#pragma once
#include <memory>
#include <vector>

#include "platform/backend/Backend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace fw {

// A picture's texture as an SdlCanvas keeps it in the image. Big pictures that are
// mostly see-through (frames, overlays) also know which parts hold any pixel, so only
// those parts are drawn: a software GPU pays for every pixel it blends.
class SdlTexture {
public:
    // A part of the picture in its own pixels.
    struct Part {
        int x, y, w, h;
    };

    // nullptr when the renderer cannot make the texture.
    static std::shared_ptr<SdlTexture> create(SDL_Renderer* renderer, const Image& image,
                                              std::weak_ptr<char> rendererAlive);
    ~SdlTexture();
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* texture() const { return texture_; }
    bool madeBy(const std::shared_ptr<char>& rendererAlive) const { return alive_.lock() == rendererAlive; }
    bool opaque() const { return opaque_; }
    bool empty() const { return empty_; }
    // The parts to draw; empty when the whole picture is drawn as one.
    const std::vector<Part>& parts() const { return parts_; }

    // Changes the texture's sampling and blending only when they differ.
    void setSmooth(bool smooth);
    void setBlend(bool blend);

private:
    SdlTexture(SDL_Texture* t, std::weak_ptr<char> alive) : texture_(t), alive_(std::move(alive)) {}
    void findParts(const Image& image);

    SDL_Texture* texture_;
    std::weak_ptr<char> alive_;  // the renderer destroys its textures itself
    bool opaque_ = false;
    bool empty_ = false;
    bool smooth_ = false;
    bool blend_ = true;
    std::vector<Part> parts_;
};

}  // namespace fw
