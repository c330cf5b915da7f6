#pragma once
#include <memory>
#include <string>

namespace fw {

struct Image;

// Decoded pixels of a picture file.
class BitmapData {
public:
    explicit BitmapData(std::shared_ptr<Image> image);

    // Decodes a PNG or JPEG; the path is an asset identifier resolved beside the game.
    // Raises "Could not load:" + path when the file is missing or does not decode.
    static std::shared_ptr<BitmapData> load(const std::string& path);

    int width() const;
    int height() const;
    const std::shared_ptr<Image>& image() const { return image_; }

private:
    std::shared_ptr<Image> image_;
};

}  // namespace fw
