#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/net/SerializedTextError.h"
#include "platform/net/Value.h"

namespace fw {

// The text notation of stored shared objects: one tag letter per value, texts written
// once and referred back to by number afterwards.
class SerializedText {
public:
    // The whole value on one line. Non-finite Floats have no written form and are
    // written as absent (inside a list, joined with the absent elements beside them).
    static std::string write(const Value& value);
    // Reads the value at the start of `text`; whatever follows it is ignored. A number
    // too large for a double reads as absent. For whatever it accepts, write gives a text
    // that reads back to the same value and writes again to the same text.
    // Throws SerializedTextError when the text is not in the notation.
    static Value read(std::string_view text);

    // Lists and records nested deeper than this are treated as damage, so a hostile
    // file cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;
    // Cap on absent list elements one text may expand to ("u" runs and single ones), so a
    // tiny file cannot ask for gigabytes.
    static constexpr size_t kMaxAbsentElements = size_t{1} << 16;
    // Cap on the bytes of all texts one reading produces, repeats ("R") included, so a
    // short file of many references to one long text cannot ask for gigabytes either.
    static constexpr size_t kMaxTextBytes = size_t{16} << 20;

    // %XX encoding of a text as it appears inside "y".
    static std::string encodeText(std::string_view text);
};

}  // namespace fw
