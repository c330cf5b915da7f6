/*
 * Checks the text format that SerializedText writes and reads for a Value. Each kind gets a
 * one-letter tag, texts carry a length and are percent-encoded, repeated texts refer back to
 * earlier ones, and runs of nulls in a list are shortened. Writing is checked against exact
 * strings and reading against Values, and a round trip must give back an equal Value. Damaged
 * input must raise SerializedTextError. So must references that expand past kMaxTextBytes and
 * nesting deeper than kMaxDepth.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/net/SerializedText.h"

using fw::SerializedText;
using fw::SerializedTextError;
using fw::Value;

// The number before a text's colon counts encoded characters. For "a b_c.é" that is 3 plain
// letters, 3 escapes of 3 characters each and 2 escaped bytes of é, so 18 in all. Zero has its own
// tag z, and '-' is written unescaped.
TEST(SerializedTextTest, WritesEachKindWithItsTag) {
    // Inside a list a lone null is written n and a run of two or more is u with its count. So
    // null,1,null,null,null,2,null,null becomes n i1 u3 i2 u2 between a and h.
    const struct {
        Value value;
        std::string text;
    } cases[] = {
        {Value(), "n"},
        {Value(true), "t"},
        {Value(false), "f"},
        {Value(0), "z"},
        {Value(950), "i950"},
        {Value(-12), "i-12"},
        {Value(12.5), "d12.5"},
        {Value(std::nan("")), "n"},  // a non-finite Float has no written form
        {Value("levelStats"), "y10:levelStats"},
        {Value("a b_c.é"), "y18:a%20b%5Fc%2E%C3%A9"},
        {Value("-x-"), "y3:-x-"},
        {Value(""), "y0:"},
        {Value::list(), "ah"},
        {Value(Value::List{Value(), Value(1), Value(), Value(), Value(), Value(2), Value(), Value()}),
         "ani1u3i2u2h"},
        {Value::record(), "og"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SerializedText::write(c.value), c.text);
    }
}

TEST(SerializedTextTest, RepeatedTextsReferToTheirFirstAppearance) {
    Value data;
    data["b"] = "a";
    // Record fields come out in name order, so "a" and its list are written before "b". Each later
    // appearance of a text is R with its number, so the list's second "a" is R0 and the field name
    // "b" is R1.
    data["a"] = Value(Value::List{Value("b"), Value("a"), Value("c"), Value("c")});
    // Field names count: "a" is text 0, "b" text 1, "c" text 2.
    EXPECT_EQ(SerializedText::write(data), "oy1:aay1:bR0y1:cR2hR1R0g");
}

TEST(SerializedTextTest, ReadsBackWhatItWrites) {
    Value data;
    // The smallest 32-bit int, 0.1 and 1e300 must survive exactly. The second "x%y" comes back
    // through a reference, and its percent sign goes through the encoding.
    data["levelStats"] = Value(Value::List{Value(), Value(), Value(true), Value(-2147483647 - 1)});
    data["name with blanks"] = "x%y";
    data["nested"]["deeper"] = Value(Value::List{Value::record(), Value(0.1), Value(1e300)});
    data["again"] = "x%y";
    EXPECT_EQ(SerializedText::read(SerializedText::write(data)), data);
}

TEST(SerializedTextTest, ReadsFloatsWhereverAValueMayStandAndIgnoresTheRest) {
    const struct {
        std::string text;
        Value value;
    } cases[] = {
        {"d12.5", Value(12.5)},
        {"d-1e3junk", Value(-1000.0)},
        {"ad1.5d2h", Value(Value::List{Value(1.5), Value(2.0)})},
        {"oy1:xd0.25g", Value(Value::Record{{"x", Value(0.25)}})},
        {"i5i6", Value(5)},
        {"y5:a%2fbtrailing", Value("a/b")},  // lower-case hex is accepted on reading
        {"au2h", Value(Value::List{Value(), Value()})},
    };
    // Reading stops after one complete value, so trailing characters are ignored rather than
    // rejected, even a second value as in i5i6.
    for (const auto& c : cases) {
        EXPECT_EQ(SerializedText::read(c.text), c.value) << c.text;
    }
}

TEST(SerializedTextTest, DamagedTextsAreRejected) {
    // kMaxDepth + 1 list openings, one past the nesting limit.
    const std::string deep(SerializedText::kMaxDepth + 1, 'a');
    // Among these, i2147483648 and i-2147483649 lie just outside the 32-bit int range, and the
    // last length overflows. R0 and R1 refer to texts not yet seen, and %G0 is not a hex escape.
    const char* cases[] = {
        "",           "x",          "o",            "oy1:a",       "oi1zg",       "y5:ab",      "y:",
        "y-1:a",      "y2:%G0",     "y1:%",         "R0",          "oy1:aR1g",    "i",          "i-",
        "i2147483648", "i-2147483649", "d",         "d-",          "a",           "an",         "u2",
        "au99999999999h", "au70000h", "y99999999999999999999:",
    };
    for (const char* text : cases) {
        EXPECT_THROW(SerializedText::read(text), SerializedTextError) << text;
    }
    EXPECT_THROW(SerializedText::read(deep), SerializedTextError);
}

// A few bytes of references to one long text would otherwise expand to gigabytes.
TEST(SerializedTextTest, RepeatedTextsAreBoundedInAll) {
    // One text of half kMaxTextBytes plus one reference to it totals at most kMaxTextBytes and is
    // accepted. A second reference brings the total to three halves and is rejected, so every
    // appearance of a text counts, not just the first.
    const size_t half = SerializedText::kMaxTextBytes / 2;
    const std::string longText = "y" + std::to_string(half) + ":" + std::string(half, 'a');
    EXPECT_NO_THROW(SerializedText::read("a" + longText + "R0h"));
    EXPECT_THROW(SerializedText::read("a" + longText + "R0R0h"), SerializedTextError);
}

TEST(SerializedTextTest, NestingIsBoundedAtItsLimit) {
    const int limit = SerializedText::kMaxDepth;
    // limit openings followed by limit closings reach exactly kMaxDepth levels; one more pair goes
    // past the limit.
    const std::string fits = std::string(static_cast<size_t>(limit), 'a') + std::string(static_cast<size_t>(limit), 'h');
    EXPECT_NO_THROW(SerializedText::read(fits));
    const std::string tooDeep = "a" + fits + "h";
    EXPECT_THROW(SerializedText::read(tooDeep), SerializedTextError);
}
