#pragma once
#include <string_view>
#include <vector>

namespace game {

// One shipped file: its identifier (also its path) and its type word. `warm` marks the
// pictures a screen after the splash shows: the splash decodes those ahead of use.
struct AssetRow {
    std::string_view id;
    std::string_view type;
    bool warm = false;
};

// Every shipped file, in table order.
const std::vector<AssetRow>& assetRows();

}  // namespace game
