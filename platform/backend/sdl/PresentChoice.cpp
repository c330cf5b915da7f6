/*
 * Chooses whether frames reach the window through its surface or through a GPU texture. A valid
 * forced setting wins. Otherwise a missing device node means the surface path, and then the GL
 * renderer's name decides. Each choice carries a reason for the log line.
 */
#include "platform/backend/sdl/PresentChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fw {

const char* presentPathName(PresentPath path) { return path == PresentPath::Gpu ? "gpu" : "surface"; }

bool rendererIsEmulated(const std::string& glRenderer) {
    // Compared on a lowercased copy, anywhere in the string, so "LLVMpipe (LLVM 15)" counts as
    // emulated.
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

bool gpuDeviceNodePresent() {
    // A filesystem error counts as the node being absent.
    std::error_code ignored;
    return std::filesystem::exists("/dev/dri", ignored) || std::filesystem::exists("/dev/nvidiactl", ignored);
}

PresentChoice choosePresentPath(const char* forced, const GlRendererProbe& probe, const GpuDeviceCheck& hasGpuDevice) {
    PresentChoice choice;
    std::string asked = forced ? forced : "";
    // Only the exact lowercase words match. "GPU" records an error and falls through to detection.
    if (asked == "surface" || asked == "gpu") {
        choice.path = asked == "gpu" ? PresentPath::Gpu : PresentPath::Surface;
        choice.reason = "PLUMIX_PRESENT=" + asked;
        return choice;
    }
    if (!asked.empty()) choice.error = "PLUMIX_PRESENT=" + asked + " is neither surface nor gpu";
    // An empty check function skips this step.
    if (hasGpuDevice && !hasGpuDevice()) {
        choice.path = PresentPath::Surface;
        choice.reason = "no graphics device";
        return choice;
    }
    // An empty probe counts as no GL and leads to the surface path.
    const std::optional<std::string> glRenderer = probe ? probe() : std::nullopt;
    if (!glRenderer) {
        choice.path = PresentPath::Surface;
        choice.reason = "no GL";
    } else {
        choice.path = rendererIsEmulated(*glRenderer) ? PresentPath::Surface : PresentPath::Gpu;
        choice.reason = "GL renderer " + *glRenderer;
    }
    return choice;
}

}  // namespace fw
