#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace fw {

struct TextFormatAlign {
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
};

class TextFormat {
public:
    std::optional<std::string> font;  // path of a font file (a Font's fontName)
    std::optional<double> size;       // points
    std::optional<uint32_t> color;
    std::optional<std::string> align;
};

}  // namespace fw
