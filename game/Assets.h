#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

namespace game {

// The table of every shipped file: identifier (which is also the path) and type word.
class Assets {
public:
    static bool initialized;
    static std::map<std::string, std::string> resourceNames;
    static std::map<std::string, std::string> resourceTypes;

    static void initialize();
    static std::shared_ptr<fw::BitmapData> getBitmapData(const std::string& id);
    static std::shared_ptr<fw::Sound> getSound(const std::string& id);
    static std::shared_ptr<fw::Font> getFont(const std::string& id);
    static std::shared_ptr<fw::ByteArray> getBytes(const std::string& id);
};

}  // namespace game
