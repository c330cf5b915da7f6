// Feeds arbitrary bytes to the reader of stored shared objects. A text may be refused
// with a SerializedTextError; whatever is accepted must write back to a text that reads
// to the same written form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/SerializedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fw::Value value;
    try {
        value = fw::SerializedText::read(text);
    } catch (const fw::SerializedTextError&) {
        return 0;
    }
    const std::string written = fw::SerializedText::write(value);
    if (fw::SerializedText::write(fw::SerializedText::read(written)) != written) {
        std::abort();
    }
    return 0;
}
