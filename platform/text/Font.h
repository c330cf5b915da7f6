#pragma once
#include <string>

namespace fw {

// A font file; its fontName is the path the text formats name.
class Font {
public:
    explicit Font(std::string path) : fontName(std::move(path)) {}
    std::string fontName;
};

}  // namespace fw
