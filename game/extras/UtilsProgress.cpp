#include <charconv>
#include <cmath>
#include <optional>

#include "game/extras/Utils.h"
#include "game/gameentities/LevelStatsEntry.h"
#include "platform/net/NumberText.h"
#include "platform/net/SharedObject.h"

namespace game {

namespace {

using fw::Value;

// Every operation opens the store anew: the file is the only copy of the progress.
std::shared_ptr<fw::SharedObject> openStore() { return fw::SharedObject::getLocal(Utils::kProgressName); }

// The stored entry of `level`, or nullptr when the list, the entry or its record is
// missing. Reads of such an entry answer false or 0 and writes leave the file alone.
Value* entryAt(Value& data, int level) {
    Value* stats = data.get(Utils::kLevelStatsField);
    if (stats == nullptr || !stats->isList() || level < 0) {
        return nullptr;
    }
    Value::List& entries = stats->asList();
    if (static_cast<size_t>(level) >= entries.size() || !entries[static_cast<size_t>(level)].isRecord()) {
        return nullptr;
    }
    return &entries[static_cast<size_t>(level)];
}

std::optional<Value> storedField(int level, const std::string& field) {
    const auto store = openStore();
    const Value* entry = entryAt(store->data, level);
    const Value* value = entry == nullptr ? nullptr : entry->get(field);
    if (value == nullptr || value->isNull()) {
        return std::nullopt;
    }
    return *value;
}

std::string textOf(const Value& value) {
    switch (value.type()) {
        case Value::Type::Bool: return value.asBool() ? "true" : "false";
        case Value::Type::Int: return std::to_string(value.asInt());
        case Value::Type::Float: {
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.asFloat());
            return std::string(buffer, result.ptr);
        }
        case Value::Type::String: return value.asString();
        default: return "";
    }
}

// Hand-edited files may hold a score as a decimal or a text: read whatever integer its
// text starts with (d12.5 gives 12, y3:120 gives 120).
int storedInt(int level, const std::string& field) {
    const std::optional<Value> value = storedField(level, field);
    return value ? fw::NumberText::parseInt(textOf(*value)) : 0;
}

// Stored values only ever rise; nothing is written when the new value is no higher.
void raiseField(int level, const std::string& field, int value, int stored) {
    if (stored >= value) {
        return;
    }
    const auto store = openStore();
    Value* entry = entryAt(store->data, level);
    if (entry == nullptr) {
        return;
    }
    (*entry)[field] = Value(value);
    store->flush();
}

}  // namespace

void Utils::initializeGame() {
    const auto store = openStore();
    const Value* stats = store->data.get(kLevelStatsField);
    if (stats != nullptr && !stats->isNull()) {
        return;
    }
    Value::List entries;
    for (int k = 0; k < kStoredLevels; ++k) {
        entries.push_back(LevelStatsEntry{k != 0, 0, 0}.toValue());
    }
    store->data[kLevelStatsField] = Value(std::move(entries));
    store->flush();
}

bool Utils::isLevelLocked(int level) {
    const std::optional<Value> value = storedField(level, "isLocked");
    if (!value) {
        return false;
    }
    return value->isBool() ? value->asBool() : fw::NumberText::parseInt(textOf(*value)) != 0;
}

int Utils::getScoreForLevel(int level) { return storedInt(level, "score"); }

int Utils::getAchievementForLevel(int level) { return storedInt(level, "achievementLevel"); }

void Utils::unlockLevel(int level) {
    const auto store = openStore();
    Value* entry = entryAt(store->data, level);
    if (entry == nullptr) {
        return;
    }
    (*entry)["isLocked"] = Value(false);
    store->flush();
}

void Utils::setScoreForLevel(int level, int score) { raiseField(level, "score", score, getScoreForLevel(level)); }

void Utils::setAchievementForLevel(int level, int value) {
    raiseField(level, "achievementLevel", value, getAchievementForLevel(level));
}

}  // namespace game
