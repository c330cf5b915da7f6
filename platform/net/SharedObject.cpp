#include "platform/net/SharedObject.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/net/SaveLock.h"
#include "platform/net/SerializedText.h"
#include "platform/net/StoreFiles.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Log.h"

namespace fw {

namespace {

// The current runtime's setting; with no runtime, the default.
std::string directorySetting() {
    Runtime* runtime = Runtime::find();
    return runtime ? runtime->sharedObjectDirectory : std::string();
}

// What saves of a file could not write yet, kept by the current runtime (nothing is kept
// without one). The file on disk then lacks part of the game's progress, so every read of
// that file applies it to what it finds, and the next save that lands writes it along with
// its own, on top of whatever another copy has stored.
const std::vector<KeptChange>& keptChanges(const std::string& path) {
    static const std::vector<KeptChange> none;
    Runtime* runtime = Runtime::find();
    if (!runtime) return none;
    const auto found = runtime->unsaved.files.find(path);
    return found == runtime->unsaved.files.end() ? none : found->second.changes;
}

void say(const std::string& line) { Log::say("SharedObject", __LINE__, line); }

// A copy that cannot lock the file still saves: its saves are whole files as before, only
// not ordered with another copy's. Said once, after the first such save.
void sayUnlocked(const std::string& lockFile, const std::string& reason) {
    Runtime* runtime = Runtime::find();
    if (runtime) {
        if (runtime->savesUnlockedSaid) return;
        runtime->savesUnlockedSaid = true;
    }
    say("Saving without a lock: " + lockFile + " cannot be locked (" + reason +
        "); two copies of the game saving at once may lose one's progress");
}

std::string durationText(int ms) {
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

}  // namespace

SharedObject::SharedObject(std::string name, std::string folder) : name_(std::move(name)), folder_(std::move(folder)) {}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    std::shared_ptr<SharedObject> object(new SharedObject(name, directory()));
    object->readStored(false);
    for (const KeptChange& change : keptChanges(object->path())) change.apply(object->data);
    return object;
}

bool SharedObject::update(const std::string& name, const Change& change, const std::string& what) {
    SharedObject object(name, directory());
    Outcome outcome;
    try {
        outcome = object.save(keptChanges(object.path()), &change, 0);
    } catch (...) {
        object.keep({what, change}, false);
        throw;
    }
    if (outcome == Outcome::Busy) {
        // Only earlier saves wait: a change that changes nothing now never will, since
        // stored values only ever move one way.
        if (!object.changeChanged_) return true;
        object.keep({what, change}, true);
        return false;
    }
    // Whatever was kept went with this save.
    if (Runtime* runtime = Runtime::find()) runtime->unsaved.files.erase(object.path());
    return true;
}

bool SharedObject::flush() {
    // Kept, should it not land: what this object holds now, whatever the file holds then.
    return update(name_, [written = data](Value& stored) {
        stored = written;
        return true;
    });
}

void SharedObject::setDirectory(const std::string& path) {
    Runtime& runtime = Runtime::current();
    runtime.sharedObjectDirectory = path;
    runtime.unsaved = UnsavedSaves{};
}

std::string SharedObject::directory() {
    std::string setting = directorySetting();
    return setting.empty() ? defaultDirectory() : setting;
}

std::string SharedObject::defaultDirectory() {
    // Read straight from the kernel so this works before the rest of the framework is up.
    std::string exe(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
    if (n <= 0) {
        return "sharedobjects";
    }
    exe.resize(static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/sharedobjects";
}

std::string SharedObject::path() const { return folder_ + "/" + name_ + ".sol"; }

void SharedObject::retryUnsaved(long nowMs) {
    Runtime* runtime = Runtime::find();
    if (!runtime || runtime->unsaved.empty() || nowMs < runtime->unsaved.nextTryMs) return;
    UnsavedSaves& unsaved = runtime->unsaved;
    unsaved.nextTryMs = nowMs + kRetryMs;
    for (auto it = unsaved.files.begin(); it != unsaved.files.end();) {
        UnsavedFile& file = it->second;
        if (!file.waitsForLock) {
            ++it;
            continue;
        }
        SharedObject object(file.name, file.folder);
        try {
            if (object.save(file.changes, nullptr, 0) == Outcome::Busy) {
                ++it;
                continue;
            }
            say("Saved " + object.path() + " now that another copy of the game has finished saving: " + file.what());
            it = unsaved.files.erase(it);
        } catch (const std::exception& error) {
            // Not the lock any more: the next save, or the program's end, tries again.
            file.waitsForLock = false;
            say("Could not save " + file.what() + ": " + error.what() + "; it is kept and written with the next save");
            ++it;
        }
    }
}

UnsavedSaves SharedObject::takeUnsaved() {
    Runtime* runtime = Runtime::find();
    if (!runtime) return {};
    UnsavedSaves taken = std::move(runtime->unsaved);
    runtime->unsaved = UnsavedSaves{};
    return taken;
}

void SharedObject::writeUnsaved(UnsavedSaves& unsaved, int waitMs) {
    std::string failures;
    for (auto it = unsaved.files.begin(); it != unsaved.files.end();) {
        const UnsavedFile& file = it->second;
        SharedObject object(file.name, file.folder);
        std::string why;
        try {
            Outcome outcome = object.save(file.changes, nullptr, 0);
            if (outcome == Outcome::Busy) {
                say("Waiting for another copy of the game to finish saving " + object.path() + " (at most " +
                    durationText(waitMs) + "), to save: " + file.what());
                outcome = object.save(file.changes, nullptr, waitMs);
            }
            if (outcome == Outcome::Busy) {
                why = "another copy of the game held the save lock of " + object.path() + " for " +
                      durationText(waitMs);
            }
        } catch (const std::exception& error) {
            why = error.what();
        }
        if (why.empty()) {
            it = unsaved.files.erase(it);
            continue;
        }
        failures += (failures.empty() ? "" : "; ") + file.what() + " (" + why + ")";
        ++it;
    }
    if (!failures.empty()) throw std::runtime_error("Could not save: " + failures);
}

void SharedObject::keep(KeptChange change, bool waitsForLock) const {
    Runtime* runtime = Runtime::find();
    if (!runtime) return;
    UnsavedFile& file = runtime->unsaved.files[path()];
    file.folder = folder_;
    file.name = name_;
    file.changes.push_back(std::move(change));
    file.waitsForLock = waitsForLock;
}

void SharedObject::readStored(bool setAsideDamaged) {
    data = Value::record();
    damagedInPlace_ = false;
    std::string damage;
    struct stat info {};
    std::string text;
    const std::string tooLarge = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    if (::stat(path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kMaxFileBytes) {
        damage = tooLarge;
    } else if (!storefiles::readJoinedLines(path(), text, kMaxFileBytes) || text.empty()) {
        return;
    } else if (text.size() > static_cast<size_t>(kMaxFileBytes)) {
        damage = tooLarge;
    } else {
        try {
            Value value = SerializedText::read(text);
            if (value.isRecord()) {
                data = std::move(value);
                return;
            }
            damage = "not a record";
        } catch (const SerializedTextError& error) {
            damage = error.what();
        }
    }
    // Only a save moves it, under the lock: a copy that moved it by its path outside the
    // lock could move another copy's good file, renamed in a moment before, instead.
    if (setAsideDamaged) setAside(damage);
}

// An earlier damaged file keeps its name: this one takes the first free ".damaged.N".
void SharedObject::setAside(const std::string& why) {
    std::string damaged = path() + ".damaged";
    struct stat info {};
    for (int n = 2; ::lstat(damaged.c_str(), &info) == 0 && n <= 1000; ++n) {
        damaged = path() + ".damaged." + std::to_string(n);
    }
    const bool taken = ::lstat(damaged.c_str(), &info) == 0;
    if (taken || ::rename(path().c_str(), damaged.c_str()) != 0) {
        if (taken) errno = EEXIST;
        damagedInPlace_ = true;
        Log::write("SharedObject", __LINE__,
                   "Damaged " + path() + " (" + why + ") could not be moved aside: " + std::strerror(errno));
        return;
    }
    Log::write("SharedObject", __LINE__, "Damaged " + path() + " (" + why + ") moved to " + damaged);
}

SharedObject::Outcome SharedObject::save(const std::vector<KeptChange>& kept, const Change* change, int waitMs) {
    storefiles::ensureFolder(folder_);
    const std::string target = storefiles::writeTarget(path());
    const SaveLock lock(target, waitMs);
    const bool busy = lock.state() == SaveLock::State::Busy;
    if (lock.state() == SaveLock::State::Held) tidy(target);
    // Reading needs no lock (a file is only ever replaced whole), so a save with nothing to
    // write, as at most starts, is done without its turn.
    readStored(!busy);
    for (const KeptChange& k : kept) k.apply(data);
    changeChanged_ = change && (*change)(data);
    if (!changeChanged_ && kept.empty()) return Outcome::Unchanged;
    if (busy) return Outcome::Busy;
    if (damagedInPlace_) {
        throw std::runtime_error("Could not write:" + path() + " (a damaged file is in the way and could not be kept)");
    }
    storefiles::replaceFile(target, SerializedText::write(data));
    storefiles::syncFolder(storefiles::folderOf(target));
    if (lock.state() == SaveLock::State::Unavailable) sayUnlocked(SaveLock::lockFileOf(target), lock.reason());
    return Outcome::Written;
}

// Only under the lock: then no copy of the game is between writing a temporary file and
// its rename, so every temporary file of this one is a killed save's.
void SharedObject::tidy(const std::string& target) const {
    if (const int removed = storefiles::removeLeftovers(target)) {
        Log::write("SharedObject", __LINE__,
                   "Removed " + std::to_string(removed) + " temporary file(s) that interrupted saves of " + target + " left");
    }
}

}  // namespace fw
