#pragma once
#include <memory>
#include <string>

namespace fw {

class ByteArray {
public:
    explicit ByteArray(std::string bytes) : bytes_(std::move(bytes)) {}

    // Reads a whole file (an asset identifier resolved beside the game).
    // Raises "Could not load:" + path when the file cannot be read.
    static std::shared_ptr<ByteArray> readFile(const std::string& path);

    const std::string& toString() const { return bytes_; }
    size_t length() const { return bytes_.size(); }

private:
    std::string bytes_;
};

}  // namespace fw
