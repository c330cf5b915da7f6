#include "platform/net/SharedObject.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/net/SaveLock.h"
#include "platform/net/SerializedText.h"
#include "platform/net/StoreFiles.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Log.h"

namespace fw {

namespace {

using Changes = std::vector<SharedObject::Change>;

// The current runtime's setting; with no runtime, the default.
std::string directorySetting() {
    Runtime* runtime = Runtime::find();
    return runtime ? runtime->sharedObjectDirectory : std::string();
}

// The changes that failed saves of a file could not write, kept by the current runtime
// (nothing is kept without one). The file on disk then lacks part of the game's progress,
// so every read of that file applies them to what it finds, and the next save that
// succeeds writes them along with its own, on top of whatever another copy has stored.
Changes* unsavedChanges(const std::string& path, bool make) {
    Runtime* runtime = Runtime::find();
    if (!runtime) return nullptr;
    auto& all = runtime->unsavedChanges;
    const auto found = all.find(path);
    if (found != all.end()) return &found->second;
    return make ? &all[path] : nullptr;
}

// A copy that cannot lock the folder still saves: its saves are whole files as before,
// only not ordered with another copy's. Said once, as a failed save is.
void sayUnlocked(const std::string& folder, const std::string& reason) {
    Runtime* runtime = Runtime::find();
    if (runtime) {
        if (runtime->savesUnlockedSaid) return;
        runtime->savesUnlockedSaid = true;
    }
    const std::string line = "Saving without a lock: " + folder + " cannot be locked (" + reason +
                             "); two copies of the game saving at once may lose one's progress";
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    Log::write("SharedObject", __LINE__, line);
}

}  // namespace

SharedObject::SharedObject(std::string name, std::string folder) : name_(std::move(name)), folder_(std::move(folder)) {}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    std::shared_ptr<SharedObject> object(new SharedObject(name, directory()));
    object->load();
    return object;
}

void SharedObject::update(const std::string& name, const Change& change) {
    SharedObject object(name, directory());
    object.save(change, true);
}

void SharedObject::setDirectory(const std::string& path) {
    Runtime& runtime = Runtime::current();
    runtime.sharedObjectDirectory = path;
    runtime.unsavedChanges.clear();
}

std::string SharedObject::directory() {
    std::string setting = directorySetting();
    return setting.empty() ? defaultDirectory() : setting;
}

void SharedObject::setLockWaitMs(int ms) { Runtime::current().sharedObjectLockWaitMs = ms; }

int SharedObject::lockWaitMs() {
    const Runtime* runtime = Runtime::find();
    return runtime && runtime->sharedObjectLockWaitMs >= 0 ? runtime->sharedObjectLockWaitMs : kDefaultLockWaitMs;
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

void SharedObject::load() {
    readStored();
    if (const Changes* unsaved = unsavedChanges(path(), false)) {
        for (const Change& change : *unsaved) change(data);
    }
}

void SharedObject::readStored() {
    const std::string tooLarge = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    struct stat info {};
    if (::stat(path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kMaxFileBytes) {
        setAside(tooLarge);
        return;
    }
    std::string text;
    if (!storefiles::readJoinedLines(path(), text, kMaxFileBytes) || text.empty()) {
        return;
    }
    if (text.size() > static_cast<size_t>(kMaxFileBytes)) {
        setAside(tooLarge);
        return;
    }
    try {
        Value value = SerializedText::read(text);
        if (!value.isRecord()) {
            setAside("not a record");
            return;
        }
        data = std::move(value);
    } catch (const SerializedTextError& error) {
        setAside(error.what());
    }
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

void SharedObject::flush() {
    // Kept, should it fail: what this object holds now, whatever the file holds then.
    save([written = data](Value& stored) {
        stored = written;
        return true;
    }, false);
}

void SharedObject::save(const Change& change, bool reread) {
    try {
        storefiles::ensureFolder(folder_);
        const std::string target = storefiles::writeTarget(path());
        const std::string targetFolder = storefiles::folderOf(target);
        std::optional<SaveLock> lock;
        lock.emplace(targetFolder, 0);
        // Another copy is saving. Reading needs no lock (a file is only ever replaced
        // whole), so a save with nothing to write, as at most starts, never waits for it.
        if (lock->state() == SaveLock::State::Busy && (!reread || readAndChange(change))) {
            lock.emplace(targetFolder, lockWaitMs());
        }
        if (lock->state() == SaveLock::State::Unavailable) sayUnlocked(targetFolder, lock->reason());
        tidy(*lock, target);
        if (reread && !readAndChange(change)) return;
        if (damagedInPlace_) {
            throw std::runtime_error("Could not write:" + path() + " (a damaged file is in the way and could not be kept)");
        }
        if (lock->state() == SaveLock::State::Busy) {
            throw std::runtime_error("Could not write:" + path() + " (another copy of the game held its save lock for " +
                                     std::to_string(lockWaitMs()) + " ms)");
        }
        storefiles::replaceFile(target, SerializedText::write(data));
        storefiles::syncFolder(targetFolder);
    } catch (...) {
        if (Changes* unsaved = unsavedChanges(path(), true)) unsaved->push_back(change);
        throw;
    }
    if (Runtime* runtime = Runtime::find()) runtime->unsavedChanges.erase(path());
}

bool SharedObject::readAndChange(const Change& change) {
    data = Value::record();
    damagedInPlace_ = false;
    load();
    const bool changed = change(data);
    return changed || unsavedChanges(path(), false) != nullptr;
}

// Only under the lock: then no copy of the game is between writing a temporary file and
// its rename, so every temporary file of this one is a killed save's.
void SharedObject::tidy(const SaveLock& lock, const std::string& target) const {
    if (lock.state() != SaveLock::State::Held) return;
    if (const int removed = storefiles::removeLeftovers(target)) {
        Log::write("SharedObject", __LINE__,
                   "Removed " + std::to_string(removed) + " temporary file(s) that interrupted saves of " + target + " left");
    }
}

}  // namespace fw
