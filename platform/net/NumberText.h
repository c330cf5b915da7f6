#pragma once
#include <cstdint>
#include <string_view>

namespace fw {

// Reading numbers from the start of a text, the forgiving way hand-edited files need:
// leading white space is skipped, the longest number-shaped prefix is read, the rest
// ignored.
class NumberText {
public:
    // Optional sign, digits with an optional fraction, an optional exponent.
    // Not-a-number when the text has no such prefix; +-infinity when it overflows.
    static double parseFloat(std::string_view text);
    // Optional sign, then decimal digits or hexadecimal digits after "0x".
    // 0 when the text has no digits; clamped to the 32-bit range.
    static int32_t parseInt(std::string_view text);
    // Truncation toward zero into the 32-bit range; not-a-number gives 0.
    static int32_t truncateToInt(double value);
};

}  // namespace fw
