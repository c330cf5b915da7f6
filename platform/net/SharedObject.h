#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/UnsavedSaves.h"
#include "platform/net/Value.h"

namespace fw {

// A named record kept on disk between runs: "<directory>/<name>.sol" in the notation of
// SerializedText. Each getLocal reads the file afresh; flush and update replace it
// atomically, under a lock that orders the saves of every copy of the game sharing the
// file (SaveLock), and remove what killed saves of that file left beside it.
//
// A save never waits for another copy's save while the game runs: when the lock is held,
// its change is kept (every read shows it) and the loop tries it again a few times a
// second (retryUnsaved) until it lands. What is still kept when the program ends is
// written then (takeUnsaved, writeUnsaved), waiting for the lock as long as it must.
class SharedObject {
public:
    // Changes a record in place; false when it changed nothing.
    using Change = std::function<bool(Value& data)>;

    // Reads the object's file. No file or an empty file gives an empty record, and so does
    // a file that is not in the notation or larger than kMaxFileBytes: reading changes
    // nothing in the folder, and the next save sets such a file aside under the lock
    // ("<name>.sol.damaged", ".damaged.2" and on when that name is taken; logged). A file
    // that exists but cannot be read (no permission, an I/O error) or is not a regular
    // file (a FIFO, a device, a folder) throws "Could not read:<path> (<reason>)" and is
    // left untouched. What saves of that file could not write yet is applied to what is
    // read, until a save writes it.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    // One step of reading and writing that no other copy of the game can come between:
    // under the save lock it reads the file as it is now, applies what earlier saves could
    // not write, then `change`, and writes the result when anything changed. `what` says
    // what the change means, for the lines about saves that did not land.
    // Returns false when another copy holds the lock: the change is kept and tried again
    // by the loop, without waiting. A change with nothing to write returns true at once
    // (what earlier saves kept stays kept).
    // Throws std::runtime_error when it cannot write (the folder or the file refuse);
    // the change is then kept for the next save. When the file cannot be locked at all,
    // the save goes ahead without the lock, said once per runtime on standard error.
    static bool update(const std::string& name, const Change& change, const std::string& what = "");

    // Far beyond anything the game stores (about 500 bytes): such a file is not ours.
    static constexpr long long kMaxFileBytes = 16LL << 20;

    // Folder of the files, kept by the current runtime; an empty path means the default.
    // Forgets what saves could not write.
    static void setDirectory(const std::string& path);
    static std::string directory();
    // "sharedobjects" beside the running executable.
    static std::string defaultDirectory();

    // How often the loop tries again a save that found another copy's lock held.
    static constexpr long kRetryMs = 250;
    // The loop's turn: when kRetryMs have passed since the last try (on the backend's
    // clock, `nowMs`), tries once more, without waiting, each kept save that waits for
    // another copy's lock. One that lands is said on standard error.
    static void retryUnsaved(long nowMs);

    // How long the program's last save waits for another copy's save to end: a save takes
    // milliseconds, but its two syncs on a slow disk may take seconds each, and several
    // copies may be in line.
    static constexpr int kLastSaveWaitMs = 60000;
    // What the current runtime's saves could not write yet, taken out of it, so that it
    // can be written after the runtime (its window, its sound) is gone.
    static UnsavedSaves takeUnsaved();
    // Writes `unsaved`: a file whose lock is held is waited for, up to waitMs, after one
    // line on standard error that says what waits. Throws std::runtime_error naming each
    // change that could not be written and why. What was written leaves `unsaved`.
    static void writeUnsaved(UnsavedSaves& unsaved, int waitMs);

    // Writes `data` to the file, whatever it holds now: the folder is created when missing
    // (one level), then a temporary file is written, synced and renamed over the old one,
    // under the save lock. When the file is a symbolic link, the file it points to is
    // replaced that way and the link stays. Returns and throws as update does.
    bool flush();

    const std::string& name() const { return name_; }
    std::string path() const;

    Value data = Value::record();

private:
    enum class Outcome { Written, Unchanged, Busy };

    SharedObject(std::string name, std::string folder);
    // Reads the file into `data`; a damaged one gives an empty record, and is set aside
    // when `setAsideDamaged`.
    void readStored(bool setAsideDamaged);
    void setAside(const std::string& why);
    // One save: waits up to waitMs for the lock; under it, reads the file anew (setting a
    // damaged one aside), applies `kept` and `change`, and writes when anything changed.
    // Busy when the lock stayed held and there is something to write.
    Outcome save(const std::vector<KeptChange>& kept, const Change* change, int waitMs);
    // Keeps `change` for the next save, or the loop's when it waits for the lock.
    void keep(KeptChange change, bool waitsForLock) const;
    // Removes what killed saves left, once the lock is held.
    void tidy(const std::string& target) const;

    std::string name_;
    std::string folder_;
    bool damagedInPlace_ = false;  // a damaged file that could not be moved aside
    bool changeChanged_ = false;   // whether the last save's own change changed anything
};

}  // namespace fw
