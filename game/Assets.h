#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/runtime/CurrentRef.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

namespace game {

namespace detail {
bool& currentAssetsInitialized();
std::map<std::string, std::string>& currentAssetNames();
std::map<std::string, std::string>& currentAssetTypes();
}  // namespace detail

// The table of every shipped file: identifier (which is also the path) and type word.
// The table is the current runtime's (GameContext), filled on first use.
class Assets {
public:
    static constexpr fw::CurrentRef<bool, &detail::currentAssetsInitialized> initialized{};
    static constexpr fw::CurrentMapRef<std::map<std::string, std::string>, &detail::currentAssetNames>
        resourceNames{};
    static constexpr fw::CurrentMapRef<std::map<std::string, std::string>, &detail::currentAssetTypes>
        resourceTypes{};

    static void initialize();
    static std::shared_ptr<fw::BitmapData> getBitmapData(const std::string& id);
    static std::shared_ptr<fw::Sound> getSound(const std::string& id);
    static std::shared_ptr<fw::Font> getFont(const std::string& id);
    static std::shared_ptr<fw::ByteArray> getBytes(const std::string& id);
};

}  // namespace game
