/*
 * Loads a whole asset file, found under the asset root, into a ByteArray.
 */
#include "platform/utils/ByteArray.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/display/Lib.h"

namespace fw {

std::shared_ptr<ByteArray> ByteArray::readFile(const std::string& path) {
    std::ifstream in(Lib::resolvePath(path), std::ios::binary);
    // The message carries the path as the caller passed it, not the resolved one.
    if (!in) throw std::runtime_error("Could not load:" + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::make_shared<ByteArray>(ss.str());
}

}  // namespace fw
