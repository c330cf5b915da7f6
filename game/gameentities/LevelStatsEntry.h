#pragma once
#include "platform/net/Value.h"

namespace game {

// Stored progress of one numbered level (entry k belongs to level k + 1).
struct LevelStatsEntry {
    bool isLocked = true;
    int score = 0;
    int achievementLevel = 0;  // best star count, 0 to 3

    // The stored form: a record with one field per member.
    fw::Value toValue() const {
        fw::Value::Record record;
        record["achievementLevel"] = fw::Value(achievementLevel);
        record["isLocked"] = fw::Value(isLocked);
        record["score"] = fw::Value(score);
        return fw::Value(std::move(record));
    }
};

}  // namespace game
