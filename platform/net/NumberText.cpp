/*
 * Parses the leading number of a text by hand, then hands only the matched digits to
 * std::from_chars, so trailing text is never read. parseFloat locates the sign, integer digits,
 * fraction and exponent itself. When from_chars reports out-of-range, it leaves no value, so
 * parseFloat decides between infinity and zero. parseInt reads decimal or 0x-prefixed hex digits
 * into a 64-bit accumulator saturated at 2^32, then clamps the result to int32.
 */
#include "platform/net/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace fw {

namespace {

// The same six characters C isspace accepts in the default locale, without consulting the locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t skipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    return i;
}

size_t countDigits(std::string_view text, size_t from) {
    size_t i = from;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i - from;
}

// Length of an exponent part ("e", optional sign, at least one digit) at `from`, or 0.
size_t exponentLength(std::string_view text, size_t from) {
    // An 'e' with no digit after it, as in "3e" or "3e+", gives 0, so the number ends before the
    // 'e'.
    if (from >= text.size() || (text[from] != 'e' && text[from] != 'E')) {
        return 0;
    }
    size_t i = from + 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const size_t digits = countDigits(text, i);
    return digits == 0 ? 0 : i + digits - from;
}

// from_chars reports overflow and underflow alike; tell them apart by where the first
// significant digit sits once the exponent is applied.
double outOfRangeValue(std::string_view mantissa, size_t intDigits, long exponent) {
    // Index among digits only, with the '.' skipped, of the first non-zero digit; scanning stops
    // at the exponent.
    size_t firstNonZero = 0;
    size_t digitIndex = 0;
    bool found = false;
    for (char c : mantissa) {
        if (!isDigit(c)) {
            if (c == 'e' || c == 'E') {
                break;
            }
            continue;
        }
        if (c != '0') {
            firstNonZero = digitIndex;
            found = true;
            break;
        }
        ++digitIndex;
    }
    // With no non-zero digit the value is zero, whatever the exponent.
    if (!found) {
        return 0.0;
    }
    // Decimal exponent of the leading digit. For "0.001e-400", intDigits 1, firstNonZero 3 and
    // exponent -400 give 1-3-1-400 = -403, so zero. For "12e400", 2-0-1+400 = 401, so infinity.
    const long magnitude = static_cast<long>(intDigits) - static_cast<long>(firstNonZero) - 1 + exponent;
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

long readExponent(std::string_view text) {
    // The text starts at the 'e', so reading begins at index 1.
    size_t i = 1;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Capped at 10^9 so a long run of exponent digits cannot overflow the long.
        value = std::min(value * 10 + (text[i] - '0'), 1000000000L);
    }
    return negative ? -value : value;
}

}  // namespace

double NumberText::parseFloat(std::string_view text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t start = i;
    const size_t intDigits = countDigits(text, i);
    i += intDigits;
    size_t fracDigits = 0;
    // A '.' is taken only when a digit stands on at least one side of it: "5." reads as 5 and ".5"
    // as 0.5, while a lone "." reads no number.
    if (i < text.size() && text[i] == '.') {
        fracDigits = countDigits(text, i + 1);
        if (intDigits > 0 || fracDigits > 0) {
            i += 1 + fracDigits;
        }
    }
    // No digits at all, as in "-", "." or "abc", gives not-a-number.
    if (intDigits == 0 && fracDigits == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const size_t expLength = exponentLength(text, i);
    // The sign stays outside this slice: from_chars accepts '-' but not '+', so the sign is
    // applied at the end instead.
    const std::string_view number = text.substr(start, i + expLength - start);

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value untouched on out-of-range, so the value is rebuilt from the digits
    // and the exponent.
    if (result.ec == std::errc::result_out_of_range) {
        const long exponent = expLength > 0 ? readExponent(text.substr(i, expLength)) : 0;
        value = outOfRangeValue(number, intDigits, exponent);
    }
    // Negating also yields -0.0, for "-0" and for an underflow such as "-1e-400".
    return negative ? -value : value;
}

int32_t NumberText::parseInt(std::string_view text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    // Hex is chosen only when a hex digit follows "0x"; otherwise "0x" reads as decimal 0,
    // stopping at the 'x'.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
        base = 16;
        i += 2;
    }
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{1} << 32;  // anything beyond saturates anyway
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (isDigit(c)) {
            digit = c - '0';
        } else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
            // Setting bit 0x20 lowercases an ASCII letter, so 'A' and 'a' both give 10.
            digit = (c | 0x20) - 'a' + 10;
        }
        if (digit < 0) {
            break;
        }
        // Saturating keeps the 64-bit accumulator from overflowing: "99999999999" sticks at
        // 4294967296 and then clamps to 2147483647, and its negative clamps to the int32 minimum.
        value = std::min(value * base + digit, kLimit);
    }
    if (negative) {
        value = -value;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// NaN is handled first; clamping then keeps the cast defined for infinities and huge values. For
// example, 3e9 gives 2147483647 and -2.7 truncates to -2.
int32_t NumberText::truncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(std::clamp(value, kMin, kMax)));
}

}  // namespace fw
