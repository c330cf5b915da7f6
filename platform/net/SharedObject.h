#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/net/Value.h"

namespace fw {

class SaveLock;

// A named record kept on disk between runs: "<directory>/<name>.sol" in the notation of
// SerializedText. Each getLocal reads the file afresh; flush and update replace it
// atomically, under a lock on the folder that orders the saves of every copy of the game
// that shares it (SaveLock), and remove what killed saves of that file left beside it.
class SharedObject {
public:
    // Changes a record in place; false when it changed nothing.
    using Change = std::function<bool(Value& data)>;

    // Reads the object's file. No file or an empty file gives an empty record. A file
    // that is not in the notation, or larger than kMaxFileBytes, is moved aside to
    // "<name>.sol.damaged" (".damaged.2" and on when that name is taken; logged) and the
    // object starts empty, so a damaged file never stops the game and its bytes stay.
    // When it cannot be moved aside, flush refuses to write over it. A file that exists
    // but cannot be read (no permission, an I/O error) or is not a regular file (a FIFO, a
    // device, a folder) throws "Could not read:<path> (<reason>)" and is left untouched.
    // What failed saves of that file could not write is applied to what is read, until a
    // save succeeds.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    // One step of reading and writing that no other copy of the game can come between:
    // under the save lock it reads the file as it is now, applies what earlier failed saves
    // could not write, then `change`, and writes the result when anything changed. (A
    // change with nothing to write does not wait for another copy's save to end.) Throws
    // std::runtime_error when it cannot write (the folder or the file refuse, or another
    // copy held the lock for all of lockWaitMs()); `change` is then kept and applied to every
    // later read and save of the file until one succeeds. When the folder cannot be locked
    // at all (no locks on its file system, no right to open it), the save goes ahead without
    // the lock, said once per runtime on standard error.
    static void update(const std::string& name, const Change& change);

    // Far beyond anything the game stores (about 500 bytes): such a file is not ours.
    static constexpr long long kMaxFileBytes = 16LL << 20;

    // Folder of the files, kept by the current runtime; an empty path means the default.
    // Forgets what failed saves could not write.
    static void setDirectory(const std::string& path);
    static std::string directory();
    // How long a save waits for another copy's save to finish, kept by the current
    // runtime: a save takes milliseconds, but a copy stopped in the middle of one would
    // hold the lock for as long as it stays stopped.
    static void setLockWaitMs(int ms);
    static int lockWaitMs();
    static constexpr int kDefaultLockWaitMs = 5000;
    // "sharedobjects" beside the running executable.
    static std::string defaultDirectory();

    // Writes `data` to the file, whatever it holds now: the folder is created when missing
    // (one level), then a temporary file is written, synced and renamed over the old one,
    // under the save lock. When the file is a symbolic link, the file it points to is
    // replaced that way and the link stays. Throws std::runtime_error when the folder or
    // the file cannot be written; the data is then kept for the next getLocal and save.
    void flush();

    const std::string& name() const { return name_; }
    std::string path() const;

    Value data = Value::record();

private:
    SharedObject(std::string name, std::string folder);
    void load();
    void readStored();
    void setAside(const std::string& why);
    // Under the save lock: with `reread`, reads the file anew and applies `change`, and
    // writes the record when anything changed; without, writes the record as it is.
    void save(const Change& change, bool reread);
    // Reads the file anew into `data` with what failed saves kept and `change` applied;
    // true when that leaves anything to write.
    bool readAndChange(const Change& change);
    // Removes what killed saves left, once the lock is held.
    void tidy(const SaveLock& lock, const std::string& target) const;

    std::string name_;
    std::string folder_;
    bool damagedInPlace_ = false;  // an unreadable file that could not be moved aside
};

}  // namespace fw
