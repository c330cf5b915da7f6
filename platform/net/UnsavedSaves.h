#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/net/Value.h"

namespace fw {

// A change a save could not write yet, with what it means to the player ("level 3 won
// with 9997 points"), for the line that says what was not saved.
struct KeptChange {
    std::string what;
    std::function<bool(Value& data)> apply;
};

// The changes of one shared object's file that saves could not write yet, in order.
struct UnsavedFile {
    std::string folder;
    std::string name;
    std::vector<KeptChange> changes;
    // Kept because another copy of the game held the file's save lock: the loop tries it
    // again a few times a second. Other failures (a full disk, a folder that refuses
    // writes) wait for the next save.
    bool waitsForLock = false;

    // What the changes mean, joined with "; ".
    std::string what() const;
};

// Everything saves of a runtime could not write yet, by file path. The runtime keeps it;
// the program takes it out at its end to write it once the window is gone.
struct UnsavedSaves {
    std::map<std::string, UnsavedFile> files;
    long nextTryMs = 0;  // the loop's next try, on the backend's clock

    bool empty() const { return files.empty(); }
};

}  // namespace fw
