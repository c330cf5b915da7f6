#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace fw {

// A dynamic value as a shared object stores it: absent, Bool, Int, Float, String, List or
// Record. Values copy deeply. Record fields are kept in byte order of their names, which
// is also the order they are written in.
class Value {
public:
    using List = std::vector<Value>;
    using Record = std::map<std::string, Value>;
    enum class Type { Null, Bool, Int, Float, String, List, Record };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int32_t i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(List list) : v_(std::move(list)) {}
    Value(Record record) : v_(std::move(record)) {}

    static Value list() { return Value(List{}); }
    static Value record() { return Value(Record{}); }

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isFloat() const { return type() == Type::Float; }
    bool isString() const { return type() == Type::String; }
    bool isList() const { return type() == Type::List; }
    bool isRecord() const { return type() == Type::Record; }

    // Typed access; throws std::bad_variant_access on the wrong type.
    bool asBool() const { return std::get<bool>(v_); }
    int32_t asInt() const { return std::get<int32_t>(v_); }
    double asFloat() const { return std::get<double>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const List& asList() const { return std::get<List>(v_); }
    List& asList() { return std::get<List>(v_); }
    const Record& asRecord() const { return std::get<Record>(v_); }
    Record& asRecord() { return std::get<Record>(v_); }

    // Field access for records. The non-const form turns an absent value into an empty
    // record first, so data["a"]["b"] = 1 builds what it needs.
    Value& operator[](const std::string& field);
    // The field's value, or nullptr when this is no record or has no such field.
    const Value* get(const std::string& field) const;
    Value* get(const std::string& field);

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    std::variant<std::monostate, bool, int32_t, double, std::string, List, Record> v_;
};

}  // namespace fw
