#pragma once
#include <memory>
#include <vector>

#include "platform/backend/Backend.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace fw {

class SdlTexture;

// Draws on an SDL renderer, which it owns from construction on. Quads go through
// SDL_RenderGeometry so rotation, scale and alpha compose; an image's texture is made on
// first use and kept in the image itself.
class SdlCanvas : public Canvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void clear(uint32_t rgb) override;
    void fillQuad(const Point corners[4], uint32_t rgb, double alpha) override;
    void drawImage(const Image& image, const Point corners[4], double alpha) override;
    void setClip(const Rectangle* clip) override;

    // Makes the picture's texture now rather than at its first draw.
    void prepare(const Image& image);

    SDL_Renderer* renderer() const { return renderer_; }
    // Sends every queued drawing command to the target (before reading its pixels).
    void flush();

private:
    SdlTexture* textureFor(const Image& image);
    void drawParts(SdlTexture& texture, const Image& image, const Point corners[4], double alpha);

    SDL_Renderer* renderer_;
    // Textures die with their renderer: images that outlive this canvas check this token
    // before destroying theirs.
    std::shared_ptr<char> alive_;
};

}  // namespace fw
