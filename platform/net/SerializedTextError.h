#pragma once
#include <stdexcept>
#include <string>

namespace fw {

// A text that is not a value in the shared objects' notation (damaged or cut short).
class SerializedTextError : public std::runtime_error {
public:
    explicit SerializedTextError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace fw
