#pragma once
#include <stdexcept>
#include <string>

namespace game {

// Why the level file could not be turned into levels, e.g. "level is missing element seed".
class LevelFileError : public std::runtime_error {
public:
    explicit LevelFileError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace game
