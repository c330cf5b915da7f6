#pragma once
#include <memory>
#include <string>

#include "platform/net/Value.h"

namespace fw {

// A named record kept on disk between runs: "<directory>/<name>.sol" in the notation of
// SerializedText. Each getLocal reads the file afresh; flush replaces it atomically.
class SharedObject {
public:
    // Reads the object's file. No file or an empty file gives an empty record. A file
    // that is not in the notation, or larger than kMaxFileBytes, is moved aside to
    // "<name>.sol.damaged" (".damaged.2" and on when that name is taken; logged) and the
    // object starts empty, so a damaged file never stops the game and its bytes stay.
    // When it cannot be moved aside, flush refuses to write over it. A file that exists
    // but cannot be read (no permission, an I/O error) or is not a regular file (a FIFO, a
    // device, a folder) throws "Could not read:<path> (<reason>)" and is left untouched.
    // After a failed flush, the data it could not write is what the next getLocal of
    // that file gives, until a flush succeeds.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    // Far beyond anything the game stores (about 500 bytes): such a file is not ours.
    static constexpr long long kMaxFileBytes = 16LL << 20;

    // Folder of the files, kept by the current runtime; an empty path means the default.
    // Forgets unsaved data.
    static void setDirectory(const std::string& path);
    static std::string directory();
    // "sharedobjects" beside the running executable.
    static std::string defaultDirectory();

    // Writes `data` to the file: the folder is created when missing (one level),
    // then a temporary file is written, synced and renamed over the old one. When the
    // file is a symbolic link, the file it points to is replaced that way and the link
    // stays. Throws std::runtime_error when the folder or the file cannot be written;
    // the data is then kept in memory for the next getLocal and flush.
    void flush();

    const std::string& name() const { return name_; }
    std::string path() const;

    Value data = Value::record();

private:
    SharedObject(std::string name, std::string folder);
    void load();
    void setAside(const std::string& why);

    std::string name_;
    std::string folder_;
    bool damagedInPlace_ = false;  // an unreadable file that could not be moved aside
};

}  // namespace fw
