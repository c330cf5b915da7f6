/*
 * Loads shipped files by identifier from a table held in the current GameContext and filled from
 * assetRows on the first getter call. Each getter checks the identifier's type word first; on a
 * miss it logs one not-found line and returns null.
 */
#include "game/Assets.h"

#include "game/AssetsTable.h"
#include "game/GameRuntime.h"
#include "platform/system/Log.h"

namespace game {

// Each accessor reads whichever runtime is current at the call, so a new GameContext starts with
// an empty, uninitialized table.
bool& detail::currentAssetsInitialized() { return GameContext::current().assetsInitialized; }
std::map<std::string, std::string>& detail::currentAssetNames() { return GameContext::current().assetNames; }
std::map<std::string, std::string>& detail::currentAssetTypes() { return GameContext::current().assetTypes; }

namespace {
// The line numbers are those the system's own loader reports.
void notFound(int line, const std::string& kind, const std::string& id) {
    fw::Log::write("Assets", line, "[nme.Assets] There is no " + kind + " asset with an ID of \"" + id + "\"");
}

bool hasType(const std::string& id, const char* type) {
    auto it = Assets::resourceTypes.find(id);
    return it != Assets::resourceTypes.end() && it->second == type;
}
}  // namespace

// Runs at most once per context; both maps are keyed from the same rows.
void Assets::initialize() {
    if (initialized) return;
    for (const auto& row : assetRows()) {
        resourceNames[std::string(row.id)] = std::string(row.id);
        resourceTypes[std::string(row.id)] = std::string(row.type);
    }
    initialized = true;
}

std::shared_ptr<fw::BitmapData> Assets::getBitmapData(const std::string& id) {
    initialize();
    // The lookup finds the identifier hasType just matched, since initialize keyed both maps
    // alike.
    if (hasType(id, "image")) return fw::BitmapData::load(resourceNames[id]);
    notFound(229, "BitmapData", id);
    return nullptr;
}

std::shared_ptr<fw::ByteArray> Assets::getBytes(const std::string& id) {
    initialize();
    auto it = resourceNames.find(id);
    // Unlike the other getters, any identifier in the table qualifies, whatever its type word.
    if (it != resourceNames.end()) return fw::ByteArray::readFile(it->second);
    notFound(248, "String or ByteArray", id);
    return nullptr;
}

std::shared_ptr<fw::Font> Assets::getFont(const std::string& id) {
    initialize();
    if (hasType(id, "font")) return std::make_shared<fw::Font>(resourceNames[id]);
    notFound(267, "Font", id);
    return nullptr;
}

std::shared_ptr<fw::Sound> Assets::getSound(const std::string& id) {
    initialize();
    if (hasType(id, "sound")) return std::make_shared<fw::Sound>(resourceNames[id], false);
    // Music rows pass true as the second argument, sound rows false; other types fall through to
    // the log.
    if (hasType(id, "music")) return std::make_shared<fw::Sound>(resourceNames[id], true);
    notFound(294, "Sound", id);
    return nullptr;
}

}  // namespace game
