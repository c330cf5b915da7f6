/*
 * Builds the line telling the player which kept changes of one file were not saved. Changes
 * without a description get a generic phrase naming the file.
 */
#include "platform/net/UnsavedSaves.h"

#include <algorithm>

namespace fw {

std::string UnsavedFile::what() const {
    std::vector<std::string> parts;
    for (const KeptChange& change : changes) {
        const std::string part = change.what.empty() ? "a change to " + folder + "/" + name + ".sol" : change.what;
        // Repeated parts are dropped in first-seen order, so three undescribed changes read as one
        // phrase.
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
    }
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

}  // namespace fw
