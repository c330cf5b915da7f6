#include "game/ApplicationMain.h"
#include "game/Assets.h"
#include "game/AssetsTable.h"

namespace game {

namespace {
std::any byType(std::string_view type, const std::string& id) {
    if (type == "image") return Assets::getBitmapData(id);
    if (type == "sound" || type == "music") return Assets::getSound(id);
    if (type == "font") return Assets::getFont(id);
    return Assets::getBytes(id);
}
}  // namespace

// Works from the fixed rows, not from the filled maps: an unknown identifier must not
// fill the table, and it gets nothing back without a word.
std::any ApplicationMain::getAsset(const std::string& id) {
    for (const auto& row : assetRows()) {
        if (row.id.size() != id.size() || row.id != id) continue;
        return byType(row.type, id);
    }
    return {};
}

}  // namespace game
