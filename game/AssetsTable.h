#pragma once
#include <string_view>
#include <vector>

namespace game {

// One shipped file: its identifier (also its path) and its type word.
struct AssetRow {
    std::string_view id;
    std::string_view type;
};

// Every shipped file, in table order.
const std::vector<AssetRow>& assetRows();

}  // namespace game
