#pragma once
#include <functional>
#include <optional>
#include <string>

namespace fw {

// How finished frames reach the window.
//  Surface: the window's own memory picture, updated in the changed rectangles only;
//           the cheapest where the "GPU" is the processor itself.
//  Gpu:     a streaming texture on an accelerated renderer.
enum class PresentPath { Surface, Gpu };

const char* presentPathName(PresentPath path);

struct PresentChoice {
    PresentPath path = PresentPath::Surface;
    // Why this path: for the one log line that reports it.
    std::string reason;
    // Set when the forced setting names no path; the choice then falls back to detection.
    std::string error;
};

// What GL_RENDERER reads on this machine; none when no GL context could be made.
using GlRendererProbe = std::function<std::optional<std::string>()>;
// Whether the machine has a graphics device node at all.
using GpuDeviceCheck = std::function<bool()>;

// `forced` is the PLUMIX_PRESENT setting (nullptr or empty when unset). Otherwise a machine
// without a graphics device takes the surface path at once; else the probe (called only
// then: making a GL context costs about as much as opening the window) decides: a renderer
// that draws on the processor (llvmpipe, softpipe, swrast), or none, takes the surface path.
// An empty device check counts as a device present.
PresentChoice choosePresentPath(const char* forced, const GlRendererProbe& probe,
                                const GpuDeviceCheck& hasGpuDevice = {});

// Linux: a DRM device (/dev/dri) or the NVIDIA driver's (/dev/nvidiactl). Without either,
// GL can only be drawn by the processor.
bool gpuDeviceNodePresent();

// True when GL_RENDERER names a renderer that draws on the processor.
bool rendererIsEmulated(const std::string& glRenderer);

}  // namespace fw
