/*
 * Writes a Value tree as compact tagged text and reads it back. Every value starts with a
 * one-letter tag. Numbers carry decimal digits, and strings are percent-encoded with a length
 * prefix. A string seen before, whether as a value or a field name, becomes R plus its index in
 * first-seen order. Lists fold runs of absent elements into 'u' plus a count, and records write a
 * name and then a value per field. The reader mirrors this with recursive descent, throwing
 * SerializedTextError on malformed input and capping nesting depth, total text bytes and absent
 * elements.
 */
#include "platform/net/SerializedText.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/net/NumberText.h"

namespace fw {

namespace {

// A non-finite Float has no written form: it is written, and read back, as absent.
bool writtenAsAbsent(const Value& v) { return v.isNull() || (v.type() == Value::Type::Float && !std::isfinite(v.asFloat())); }

// Only these bytes are copied as they stand; every other byte, '%' included, becomes %XX, so a '%'
// in encoded text always starts an escape.
bool isPlainByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Appends to out depth-first. Use one Writer per output, because its string table numbers texts in
// first-seen order, and references only resolve within that same output.
class Writer {
public:
    std::string out;

    void value(const Value& v) {
        switch (v.type()) {
            case Value::Type::Null: out += 'n'; break;
            case Value::Type::Bool: out += v.asBool() ? 't' : 'f'; break;
            case Value::Type::Int: integer(v.asInt()); break;
            case Value::Type::Float: floating(v.asFloat()); break;
            case Value::Type::String: text(v.asString()); break;
            case Value::Type::List: list(v.asList()); break;
            case Value::Type::Record: record(v.asRecord()); break;
        }
    }

private:
    // Each distinct string's index in first-seen order; the reader rebuilds this same order as it
    // reads.
    std::unordered_map<std::string, size_t> texts_;

    void integer(int32_t i) {
        // Zero gets the bare tag 'z'; other values are 'i' plus to_string, e.g. -42 is written
        // "i-42".
        if (i == 0) {
            out += 'z';
            return;
        }
        out += 'i';
        out += std::to_string(i);
    }

    void floating(double d) {
        // Infinity and NaN are written as absent 'n', so they read back as null.
        if (!std::isfinite(d)) {
            out += 'n';
            return;
        }
        char buffer[32];
        // Shortest form that reads back to the same double, e.g. 0.1 gives "d0.1" and 1e300 gives
        // "d1e+300".
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
        out += 'd';
        out.append(buffer, result.ptr);
    }

    void text(const std::string& s) {
        // try_emplace inserts only on first sight, taking the current size as the next index:
        // writing "a", "b", "a" gives y1:a, y1:b, R0.
        const auto [it, isNew] = texts_.try_emplace(s, texts_.size());
        if (!isNew) {
            out += 'R';
            out += std::to_string(it->second);
            return;
        }
        const std::string encoded = SerializedText::encodeText(s);
        out += 'y';
        // The length counts encoded bytes, not original ones: "a b" is written y5:a%20b.
        out += std::to_string(encoded.size());
        out += ':';
        out += encoded;
    }

    void list(const Value::List& elements) {
        out += 'a';
        // Counts consecutive absent elements; each present element first flushes the pending run.
        size_t absentRun = 0;
        for (const Value& element : elements) {
            if (writtenAsAbsent(element)) {
                ++absentRun;
                continue;
            }
            absentRun = flushAbsent(absentRun);
            value(element);
        }
        flushAbsent(absentRun);
        out += 'h';
    }

    // One absent element is written 'n', being shorter than "u1"; a longer run is 'u' plus its
    // count, e.g. three nulls give "u3". Returns 0 to reset the caller's run.
    size_t flushAbsent(size_t run) {
        if (run == 1) {
            out += 'n';
        } else if (run > 1) {
            out += 'u';
            out += std::to_string(run);
        }
        return 0;
    }

    void record(const Value::Record& fields) {
        out += 'o';
        for (const auto& [name, v] : fields) {
            // Field names share the string table with values, so a key that repeats across records
            // becomes a reference.
            text(name);
            value(v);
        }
        out += 'g';
    }
};

// A single pass over s_, with pos_ as the cursor; every error throws with the byte offset where
// the bad item starts. texts_ grows in the order texts are met, which is the writer's numbering,
// so R indices resolve.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    Value value() {
        const size_t at = pos_;
        const char tag = next();
        switch (tag) {
            case 'n': return Value();
            case 't': return Value(true);
            case 'f': return Value(false);
            case 'z': return Value(0);
            case 'i': return Value(integer());
            case 'd': return number();
            case 'y': return Value(newText());
            case 'R': return Value(textReference());
            case 'a': return list();
            case 'o': return record();
            // Any other byte fails here, including a list or record terminator and a 'u' outside a
            // list.
            default: fail("unknown tag '" + std::string(1, tag) + "'", at);
        }
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
    int depth_ = 0;
    size_t absentElements_ = 0;
    size_t textBytes_ = 0;
    std::vector<std::string> texts_;

    [[noreturn]] void fail(const std::string& why, size_t at) const {
        throw SerializedTextError("Damaged serialized text at " + std::to_string(at) + ": " + why);
    }

    char next() {
        if (pos_ >= s_.size()) {
            fail("unexpected end", pos_);
        }
        return s_[pos_++];
    }

    // Also fails at the end of input, so an unterminated list or record throws "unexpected end".
    char peek() const {
        if (pos_ >= s_.size()) {
            fail("unexpected end", pos_);
        }
        return s_[pos_];
    }

    // Decimal digits bounded by `limit`; at least one digit is required.
    uint64_t digits(uint64_t limit) {
        const size_t start = pos_;
        uint64_t value = 0;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            value = value * 10 + static_cast<uint64_t>(s_[pos_++] - '0');
            // Checked after every digit, so the accumulator never exceeds ten times limit plus
            // nine; leading zeros are accepted.
            if (value > limit) {
                fail("number too large", start);
            }
        }
        if (pos_ == start) {
            fail("digits expected", start);
        }
        return value;
    }

    int32_t integer() {
        // A '-' raises the limit to 2^31, so -2147483648 reads while 2147483648 fails.
        const bool negative = pos_ < s_.size() && s_[pos_] == '-';
        if (negative) {
            ++pos_;
        }
        const uint64_t magnitude = digits(negative ? 2147483648ULL : 2147483647ULL);
        // Negated in 64 bits, so a magnitude of 2^31 becomes the int32 minimum without overflow.
        return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
    }

    // Numbers too large for a double have no written form (the writer gives them as
    // absent), so they read as absent: what is read writes back to the same text.
    Value number() {
        const double value = floating();
        return std::isfinite(value) ? Value(value) : Value();
    }

    double floating() {
        const size_t start = pos_;
        // Consumes every byte that can appear in a number, then lets parseFloat read the
        // number-shaped prefix of that run.
        while (pos_ < s_.size() && std::string_view("0123456789+-.eE").find(s_[pos_]) != std::string_view::npos) {
            ++pos_;
        }
        const double value = NumberText::parseFloat(s_.substr(start, pos_ - start));
        // NaN here means the run held no digits, e.g. a 'd' followed directly by another tag.
        if (std::isnan(value)) {
            fail("number expected", start);
        }
        return value;
    }

    std::string newText() {
        const size_t start = pos_;
        // The limit is the number of bytes left, so a length longer than the input fails while its
        // digits are read.
        const size_t length = digits(s_.size() - pos_);
        if (next() != ':') {
            fail("':' expected", pos_ - 1);
        }
        // Checked again after the ':': "y5:ab" fails, since only 2 bytes remain.
        if (length > s_.size() - pos_) {
            fail("text longer than the rest", start);
        }
        std::string text = decode(s_.substr(pos_, length), pos_);
        // The decoded size is what counts toward kMaxTextBytes.
        countText(text.size(), start);
        pos_ += length;
        // Recorded in first-seen order, so a later R index points at this text.
        texts_.push_back(text);
        return text;
    }

    void countText(size_t bytes, size_t at) {
        textBytes_ += bytes;
        if (textBytes_ > SerializedText::kMaxTextBytes) {
            fail("texts too long", at);
        }
    }

    std::string decode(std::string_view encoded, size_t at) const {
        std::string text;
        text.reserve(encoded.size());
        for (size_t i = 0; i < encoded.size(); ++i) {
            if (encoded[i] != '%') {
                text += encoded[i];
                continue;
            }
            unsigned value = 0;
            const char* first = encoded.data() + i + 1;
            // Exactly two hex digits, of either case, must follow '%'; a "%4" at the end or a
            // "%G1" fails.
            const auto result = std::from_chars(first, first + std::min<size_t>(2, encoded.size() - i - 1), value, 16);
            if (result.ptr != first + 2) {
                fail("bad %XX escape", at + i);
            }
            text += static_cast<char>(value);
            // Together with the loop's ++i, this moves past the '%' and both digits.
            i += 2;
        }
        return text;
    }

    std::string textReference() {
        const size_t start = pos_;
        // The input size bounds only the digit run; the real check is against how many texts have
        // been seen.
        const uint64_t index = digits(s_.size());
        if (index >= texts_.size()) {
            fail("reference to an unknown text", start);
        }
        // A reference counts its full length again, so many short references to one long text
        // cannot expand past kMaxTextBytes.
        countText(texts_[index].size(), start);
        return texts_[index];
    }

    // A field name must be a new text or a reference; any other tag, a number for instance, is
    // rejected.
    std::string fieldName() {
        const size_t at = pos_;
        switch (next()) {
            case 'y': return newText();
            case 'R': return textReference();
            default: fail("field name expected", at);
        }
    }

    void countAbsent(uint64_t run, size_t at) {
        absentElements_ += run;
        if (absentElements_ > SerializedText::kMaxAbsentElements) {
            fail("too many absent elements", at);
        }
    }

    void enter() {
        if (++depth_ > SerializedText::kMaxDepth) {
            fail("nested too deeply", pos_);
        }
    }

    Value list() {
        enter();
        Value::List elements;
        while (peek() != 'h') {
            // 'u' is valid only inside a list, where it appends that many default Values, the same
            // as tag 'n' reads.
            if (peek() == 'u') {
                ++pos_;
                const size_t start = pos_;
                const uint64_t run = digits(SerializedText::kMaxAbsentElements);
                countAbsent(run, start);
                elements.resize(elements.size() + run);
                continue;
            }
            const size_t start = pos_;
            elements.push_back(value());
            // Absent elements written one by one count too: the writer joins them into runs,
            // and what it writes must read again.
            if (elements.back().isNull()) {
                // A run of single 'n' tags counts toward kMaxAbsentElements just as a 'u' run
                // does.
                countAbsent(1, start);
            }
        }
        // Skips the 'h' and leaves this nesting level.
        ++pos_;
        --depth_;
        return Value(std::move(elements));
    }

    Value record() {
        enter();
        Value::Record fields;
        while (peek() != 'g') {
            std::string name = fieldName();
            // A name that repeats overwrites its earlier value with the later one.
            fields[std::move(name)] = value();
        }
        ++pos_;
        --depth_;
        return Value(std::move(fields));
    }
};

}  // namespace

std::string SerializedText::write(const Value& value) {
    Writer writer;
    writer.value(value);
    return std::move(writer.out);
}

// Reads one value from the start; any bytes after it are not examined.
Value SerializedText::read(std::string_view text) { return Reader(text).value(); }

std::string SerializedText::encodeText(std::string_view text) {
    // Uppercase hex digits: a space becomes %20 and '%' becomes %25.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isPlainByte(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            // High nibble first, then low nibble.
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

}  // namespace fw
