#pragma once
#include <string>

// The file work behind SharedObject: reading a stored file, replacing it whole, and
// clearing what interrupted saves left beside it.
namespace fw::storefiles {

// The file a save replaces: a symbolic link is written through, so the file it points
// to is the one replaced (in its own folder) and the link stays.
std::string writeTarget(const std::string& path);
std::string folderOf(const std::string& path);

// The file's lines joined without their line breaks. False when there is no file; throws
// "Could not read:<path> (<reason>)" when there is one that cannot be read.
bool readJoinedLines(const std::string& path, std::string& text, long long maxBytes);

// Makes the folder (one level) when it is missing; throws "Could not create directory:".
void ensureFolder(const std::string& folder);

// Writes `text` to a temporary file of its own beside `target` ("<target>.tmp.XXXXXX"),
// syncs it and renames it over `target`, so a crash leaves either the old file or the new
// one, never a half-written file. Throws "Could not write:<path> (<reason>)".
void replaceFile(const std::string& target, const std::string& text);
void syncFolder(const std::string& folder);

// Whether `name` is a temporary file that a save of `targetName` writes before its rename.
bool isTemporaryOf(const std::string& targetName, const std::string& name);
// Removes the temporary files of `target` that killed saves left behind (regular files
// only) and answers how many went. Only safe while no save of it can be under way, that is
// under the folder's save lock.
int removeLeftovers(const std::string& target);

}  // namespace fw::storefiles
