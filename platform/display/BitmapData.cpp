/*
 * Wraps a decoded picture shared with its holders: load has the backend decode the resolved path
 * and throws when it gets nothing back, and both sizes read zero while no picture is held.
 */
#include "platform/display/BitmapData.h"

#include <stdexcept>

#include "platform/backend/Backend.h"
#include "platform/display/Lib.h"

namespace fw {

BitmapData::BitmapData(std::shared_ptr<Image> image) : image_(std::move(image)) {}

std::shared_ptr<BitmapData> BitmapData::load(const std::string& path) {
    auto image = Lib::backend().loadImage(Lib::resolvePath(path));
    if (!image) throw std::runtime_error("Could not load:" + path);
    return std::make_shared<BitmapData>(std::move(image));
}

int BitmapData::width() const { return image_ ? image_->width : 0; }
int BitmapData::height() const { return image_ ? image_->height : 0; }

}  // namespace fw
