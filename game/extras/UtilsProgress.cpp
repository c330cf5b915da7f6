#include <charconv>
#include <cmath>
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

// Every read opens the store anew: the file is the only copy of the progress (but for
// what a failed save could not write, which the shared object keeps until the next).
std::shared_ptr<fw::SharedObject> openStore() { return fw::SharedObject::getLocal(Utils::kProgressName); }

void say(const std::string& line) { fw::Log::say("Utils", __LINE__, line); }

// Every save changes what is stored at that moment, under the store's lock, so another
// copy of the game saving at the same time loses nothing either. One that finds another
// copy saving is kept (every read shows it) and lands as soon as that copy is done, while
// play goes on; the program writes whatever is still kept before it ends.
void changeStore(const fw::SharedObject::Change& change, const std::string& what) {
    if (!fw::SharedObject::update(Utils::kProgressName, change, what)) {
        say("Another copy of the game is saving: " + what + " is kept and saved as soon as it has finished");
    }
}

// A save during play that fails (disk full, folder made read-only) must not end the game:
// the player keeps playing, the change stays in memory and the next save writes all of
// it. Each failure is one line on standard error and in the system log.
void saveDuringPlay(const fw::SharedObject::Change& change, const std::string& what) {
    try {
        changeStore(change, what);
    } catch (const std::runtime_error& error) {
        say(std::string("Could not save the progress: ") + error.what() +
            "; it is kept and written with the next save");
    }
}

// What a save means to the player, for the lines about saves that did not land. `level`
// is an index of the list: the level named level + 1.
std::string levelName(int level) { return "level " + std::to_string(level + 1); }
std::string starsText(int stars) { return std::to_string(stars) + (stars == 1 ? " star" : " stars"); }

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

// Also the start's chance to clear what killed saves left beside the file (the save lock
// is taken even when nothing is written, unless another copy holds it). A copy stopped in
// the middle of its own save never holds this start up: the new record is then kept and
// saved when that copy is done. A folder or a file that refuses it still ends the start.
void Utils::initializeGame() {
    changeStore([](Value& data) {
        const Value* stats = data.get(kLevelStatsField);
        if (stats != nullptr && !stats->isNull()) {
            return false;
        }
        Value::List entries;
        for (int k = 0; k < kStoredLevels; ++k) {
            entries.push_back(LevelStatsEntry{k != 0, 0, 0}.toValue());
        }
        data[kLevelStatsField] = Value(std::move(entries));
        return true;
    }, "the first progress record (level 1 open)");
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
    saveDuringPlay([level](Value& data) { return unlockIn(data, level); }, levelName(level) + " unlocked");
}

void Utils::setScoreForLevel(int level, int score) {
    saveDuringPlay([level, score](Value& data) { return raiseField(data, level, "score", score); },
                   "best score " + std::to_string(score) + " on " + levelName(level));
}

void Utils::setAchievementForLevel(int level, int value) {
    saveDuringPlay([level, value](Value& data) { return raiseField(data, level, "achievementLevel", value); },
                   starsText(value) + " on " + levelName(level));
}

void Utils::storeLevelResult(int level, int score, int stars) {
    saveDuringPlay([level, score, stars](Value& data) {
        // Every rule applies, whichever changed something.
        const bool unlocked = unlockIn(data, level + 1);
        const bool scored = raiseField(data, level, "score", score);
        const bool starred = raiseField(data, level, "achievementLevel", stars);
        return unlocked || scored || starred;
    }, levelName(level) + " won with " + std::to_string(score) + " points and " + starsText(stars) + ", " +
           levelName(level + 1) + " unlocked");
}

}  // namespace game
