/*
 * Implements field access on Value records: writing turns an absent value into a record, and
 * reading answers null instead of throwing.
 */
#include "platform/net/Value.h"

namespace fw {

Value& Value::operator[](const std::string& field) {
    if (isNull()) {
        v_ = Record{};
    }
    // Any other non-record type makes std::get throw std::bad_variant_access.
    return std::get<Record>(v_)[field];
}

const Value* Value::get(const std::string& field) const {
    if (!isRecord()) {
        return nullptr;
    }
    const Record& record = asRecord();
    const auto it = record.find(field);
    return it == record.end() ? nullptr : &it->second;
}

Value* Value::get(const std::string& field) {
    return const_cast<Value*>(static_cast<const Value&>(*this).get(field));
}

bool Value::operator==(const Value& other) const { return v_ == other.v_; }

}  // namespace fw
