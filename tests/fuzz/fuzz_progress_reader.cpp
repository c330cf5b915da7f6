// Feeds arbitrary bytes to the reader of stored shared objects. A text may be refused
// with a SerializedTextError; whatever is accepted must write to a text that reads back
// to the same value and writes again to the same text.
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
    const fw::Value again = fw::SerializedText::read(written);  // throws (and so fails) when refused
    if (!(again == value) || fw::SerializedText::write(again) != written) {
        std::abort();
    }
    return 0;
}
