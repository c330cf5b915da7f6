/*
 * Checks fw::Value: indexing a default null value by name turns it into a record. get returns null
 * for absent fields and for non-records, while indexing a non-record throws. Record fields iterate
 * in byte order, and copies are deep and compare by content and by kind.
 */
#include <gtest/gtest.h>

#include "platform/net/Value.h"

using fw::Value;

TEST(ValueTest, FieldAccessBuildsRecordsAndFindsNothingElsewhere) {
    Value data;
    data["a"]["b"] = 1;
    ASSERT_TRUE(data.isRecord());
    ASSERT_NE(data.get("a"), nullptr);
    EXPECT_EQ(data.get("a")->get("b")->asInt(), 1);
    EXPECT_EQ(data.get("missing"), nullptr);
    EXPECT_EQ(Value(5).get("a"), nullptr);
    EXPECT_THROW(Value(5)["a"], std::bad_variant_access);
}

TEST(ValueTest, RecordFieldsAreInByteOrder) {
    Value record;
    for (const char* name : {"score", "isLocked", "Zed", "achievementLevel", "_x"}) {
        record[name] = true;
    }
    std::string order;
    for (const auto& [name, value] : record.asRecord()) {
        order += name + " ";
    }
    // Byte order puts upper case first, then '_', then lower case.
    EXPECT_EQ(order, "Zed _x achievementLevel isLocked score ");
}

TEST(ValueTest, CopiesAreDeepAndCompareByContent) {
    Value original(Value::List{Value(1), Value(), Value("x")});
    Value copy = original;
    copy.asList()[1] = Value(2.5);
    EXPECT_TRUE(original.asList()[1].isNull());
    EXPECT_NE(original, copy);
    copy.asList()[1] = Value();
    EXPECT_EQ(original, copy);
    EXPECT_NE(Value(1), Value(1.0));  // Int and Float are different values
    EXPECT_NE(Value(true), Value(1));
}
