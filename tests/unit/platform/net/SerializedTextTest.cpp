#include <gtest/gtest.h>

#include <cmath>

#include "platform/net/SerializedText.h"

using fw::SerializedText;
using fw::SerializedTextError;
using fw::Value;

TEST(SerializedTextTest, WritesEachKindWithItsTag) {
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
    data["a"] = Value(Value::List{Value("b"), Value("a"), Value("c"), Value("c")});
    // Field names count: "a" is text 0, "b" text 1, "c" text 2.
    EXPECT_EQ(SerializedText::write(data), "oy1:aay1:bR0y1:cR2hR1R0g");
}

TEST(SerializedTextTest, ReadsBackWhatItWrites) {
    Value data;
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
    for (const auto& c : cases) {
        EXPECT_EQ(SerializedText::read(c.text), c.value) << c.text;
    }
}

TEST(SerializedTextTest, DamagedTextsAreRejected) {
    const std::string deep(SerializedText::kMaxDepth + 1, 'a');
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
    const size_t half = SerializedText::kMaxTextBytes / 2;
    const std::string longText = "y" + std::to_string(half) + ":" + std::string(half, 'a');
    EXPECT_NO_THROW(SerializedText::read("a" + longText + "R0h"));
    EXPECT_THROW(SerializedText::read("a" + longText + "R0R0h"), SerializedTextError);
}

TEST(SerializedTextTest, NestingIsBoundedAtItsLimit) {
    const int limit = SerializedText::kMaxDepth;
    const std::string fits = std::string(static_cast<size_t>(limit), 'a') + std::string(static_cast<size_t>(limit), 'h');
    EXPECT_NO_THROW(SerializedText::read(fits));
    const std::string tooDeep = "a" + fits + "h";
    EXPECT_THROW(SerializedText::read(tooDeep), SerializedTextError);
}

// Whatever the reader accepts, the writer gives a text that reads back to the same value
// and writes again to the same text. Numbers too large for a double have no written form:
// they read as absent, beside absent elements too.
TEST(SerializedTextTest, WhatIsReadWritesToATextThatReadsTheSame) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"and1e999u2d-1e999nzh", "au6zh"},
        {"ad1e999h", "anh"},
        {"ad1e999d1e999h", "au2h"},
        {"and1e999h", "au2h"},
        {"au1h", "anh"},
        {"au0zh", "azh"},
        {"oy1:xd1e999g", "oy1:xng"},
        {"d-1e999", "n"},
        {"aad1e999nhnau2hh", "aau2hnau2hh"},
        {"oy1:aay1:bR0nnhR1y1:bg", "oy1:aay1:bR0u2hR1R1g"},
        {"ad12.5d-0d1e-320nh", "ad12.5d-0d1e-320nh"},
    };
    for (const auto& c : cases) {
        const Value value = SerializedText::read(c.text);
        const std::string written = SerializedText::write(value);
        EXPECT_EQ(written, c.written) << c.text;
        const Value again = SerializedText::read(written);
        EXPECT_EQ(again, value) << c.text;
        EXPECT_EQ(SerializedText::write(again), written) << c.text;
    }
}

// Absent elements written one by one count towards the cap like runs do: the writer joins
// them into runs, and a run over the cap would not read again.
TEST(SerializedTextTest, SingleAbsentElementsCountTowardsTheCap) {
    const size_t cap = SerializedText::kMaxAbsentElements;
    EXPECT_NO_THROW(SerializedText::read("a" + std::string(cap, 'n') + "h"));
    EXPECT_THROW(SerializedText::read("a" + std::string(cap + 1, 'n') + "h"), SerializedTextError);
    EXPECT_THROW(SerializedText::read("anu" + std::to_string(cap) + "h"), SerializedTextError);
    EXPECT_THROW(SerializedText::read("aad1e999hu" + std::to_string(cap) + "h"), SerializedTextError);
}
