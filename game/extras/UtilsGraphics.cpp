#include "game/Assets.h"
#include "game/GameRuntime.h"
#include "game/extras/Utils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/events/TouchEvent.h"

namespace game {

std::map<std::string, std::shared_ptr<fw::BitmapData>>& detail::currentPictureCache() {
    return GameContext::current().pictureCache;
}

// Pictures are decoded once per path; every call still gets its own Bitmap (and sprite).
// A path the table has no image for is cached empty, so it is reported only once.
std::shared_ptr<fw::BitmapData> Utils::cachedGraphic(const std::string& path) {
    auto it = loadGraphicCache.find(path);
    if (it == loadGraphicCache.end()) it = loadGraphicCache.emplace(path, Assets::getBitmapData(path)).first;
    return it->second;
}

std::shared_ptr<fw::DisplayObject> Utils::loadGraphic(const std::string& path, bool asSprite, bool useCache) {
    std::shared_ptr<fw::BitmapData> data = useCache ? cachedGraphic(path) : Assets::getBitmapData(path);
    auto bitmap = std::make_shared<fw::Bitmap>(data);
    if (!asSprite) return bitmap;
    auto sprite = std::make_shared<fw::Sprite>();
    sprite->addChild(bitmap);
    return sprite;
}

int Utils::getTouchID(const fw::Event& event) {
    if (auto* touch = dynamic_cast<const fw::TouchEvent*>(&event)) return touch->touchPointID;
    return 0;
}

}  // namespace game
