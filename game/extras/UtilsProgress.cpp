#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "game/extras/Utils.h"
#include "game/gameentities/LevelStatsEntry.h"
#include "platform/net/NumberText.h"
#include "platform/net/SharedObject.h"
#include "platform/system/Log.h"

namespace game {

namespace {

using fw::Value;

// Every operation opens the store anew: the file is the only copy of the progress (but
// for what a failed save could not write, which the shared object keeps until the next).
std::shared_ptr<fw::SharedObject> openStore() { return fw::SharedObject::getLocal(Utils::kProgressName); }

// A save during play that fails (disk full, folder made read-only) must not end the
// game: the player keeps playing, the progress stays in memory and the next save writes
// all of it. Each failure is one line on standard error and in the system log.
void saveDuringPlay(fw::SharedObject& store) {
    try {
        store.flush();
    } catch (const std::runtime_error& error) {
        const std::string line = std::string("Could not save the progress: ") + error.what() +
                                 "; it is kept and written with the next save";
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        fw::Log::write("Utils", __LINE__, line);
    }
}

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

std::optional<Value> fieldOf(Value& data, int level, const std::string& field) {
    const Value* entry = entryAt(data, level);
    const Value* value = entry == nullptr ? nullptr : entry->get(field);
    if (value == nullptr || value->isNull()) {
        return std::nullopt;
    }
    return *value;
}

std::optional<Value> storedField(int level, const std::string& field) { return fieldOf(openStore()->data, level, field); }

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
int intOf(const std::optional<Value>& value) { return value ? fw::NumberText::parseInt(textOf(*value)) : 0; }

int storedInt(int level, const std::string& field) { return intOf(storedField(level, field)); }

// Stored values only ever rise: false (and nothing changed) when the new value is no higher.
bool raiseField(Value& data, int level, const std::string& field, int value) {
    if (intOf(fieldOf(data, level, field)) >= value) {
        return false;
    }
    Value* entry = entryAt(data, level);
    if (entry == nullptr) {
        return false;
    }
    (*entry)[field] = Value(value);
    return true;
}

// Unlocking writes even when the level is already open.
bool unlockIn(Value& data, int level) {
    Value* entry = entryAt(data, level);
    if (entry == nullptr) {
        return false;
    }
    (*entry)["isLocked"] = Value(false);
    return true;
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
    if (unlockIn(store->data, level)) {
        saveDuringPlay(*store);
    }
}

void Utils::setScoreForLevel(int level, int score) {
    const auto store = openStore();
    if (raiseField(store->data, level, "score", score)) {
        saveDuringPlay(*store);
    }
}

void Utils::setAchievementForLevel(int level, int value) {
    const auto store = openStore();
    if (raiseField(store->data, level, "achievementLevel", value)) {
        saveDuringPlay(*store);
    }
}

void Utils::storeLevelResult(int level, int score, int stars) {
    const auto store = openStore();
    // Bitwise or: every rule applies, whichever changed something.
    const bool changed = unlockIn(store->data, level + 1) | raiseField(store->data, level, "score", score) |
                         raiseField(store->data, level, "achievementLevel", stars);
    if (changed) {
        saveDuringPlay(*store);
    }
}

}  // namespace game
