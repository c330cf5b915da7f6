#include "platform/net/SharedObject.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/net/SerializedText.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Log.h"

namespace fw {

namespace {

// The current runtime's setting; with no runtime, the default.
std::string directorySetting() {
    Runtime* runtime = Runtime::find();
    return runtime ? runtime->sharedObjectDirectory : std::string();
}

// What a failed flush could not write, by file path, kept by the current runtime (null with
// none: nothing is kept). The file on disk is then older than the game's progress, so the
// next getLocal of that file starts from here, and the next flush that succeeds writes all
// of it.
std::map<std::string, Value>* unsavedData() {
    Runtime* runtime = Runtime::find();
    return runtime ? &runtime->unsavedSharedObjects : nullptr;
}

// The file a save replaces: a symbolic link is written through, so the file it points
// to is the one replaced (in its own folder) and the link stays.
std::string writeTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        std::string target(resolved);
        std::free(resolved);
        return target;
    }
    // A link to a file that does not exist yet: the save creates it.
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) {
        return path;
    }
    link.resize(static_cast<size_t>(n));
    if (link.front() == '/') {
        return link;
    }
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

[[noreturn]] void readFailed(const std::string& path, const std::string& why) {
    throw std::runtime_error("Could not read:" + path + " (" + why + ")");
}

// The file's lines joined without their line breaks ("\n", and a "\r" before one or at the
// end). False when there is no file. Anything else that keeps the file from being read —
// no permission, an I/O error, a FIFO, a device or a folder where the file should be —
// throws: such a file is the player's and must not be taken for a missing one and written
// over. The file is opened without blocking (a FIFO would wait for a writer for ever) and
// its type checked before a byte is read (a device could be endless).
bool readJoinedLines(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // No file, or no folder it could be in (a file in the folder's place).
        if (errno == ENOENT || errno == ENOTDIR) {
            return false;
        }
        readFailed(path, std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        readFailed(path, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        readFailed(path, "not a regular file");
    }
    std::string raw;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            readFailed(path, std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        raw.append(buffer, static_cast<size_t>(n));
        if (raw.size() > static_cast<size_t>(SharedObject::kMaxFileBytes)) {
            break;  // grew while being read: the caller sets it aside as too large
        }
    }
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find('\n', start);
        if (end == std::string::npos) {
            end = raw.size();
        }
        size_t lineEnd = end;
        if (lineEnd > start && raw[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        text.append(raw, start, lineEnd - start);
        start = end + 1;
    }
    return true;
}

void ensureFolder(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return;
    }
    if (mkdir(folder.c_str(), 0755) != 0) {
        throw std::runtime_error("Could not create directory:" + folder);
    }
}

[[noreturn]] void writeFailed(const std::string& path, int error) {
    throw std::runtime_error("Could not write:" + path + " (" + std::strerror(error) + ")");
}

void writeWhole(int fd, const std::string& text, const std::string& path) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            writeFailed(path, errno);
        }
        done += static_cast<size_t>(n);
    }
}

// The mode a new file gets from open(..., 0644): what the process's umask leaves of it.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

// Writes `text` to a temporary file of its own beside `target`, syncs it and renames it over
// `target`, so a crash leaves either the old file or the new one, never a half-written
// file. The temporary name is unique, so two copies of the game saving at once never
// write into each other's file: each rename puts one whole save in place.
void replaceFile(const std::string& target, const std::string& text) {
    std::string temp = target + ".tmp.XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        writeFailed(target + ".tmp", errno);
    }
    try {
        if (::fchmod(fd, newFileMode()) != 0) {
            writeFailed(temp, errno);
        }
        writeWhole(fd, text, temp);
        if (::fsync(fd) != 0) {
            writeFailed(temp, errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        writeFailed(target, error);
    }
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

SharedObject::SharedObject(std::string name, std::string folder) : name_(std::move(name)), folder_(std::move(folder)) {}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    std::shared_ptr<SharedObject> object(new SharedObject(name, directory()));
    object->load();
    return object;
}

void SharedObject::setDirectory(const std::string& path) {
    Runtime& runtime = Runtime::current();
    runtime.sharedObjectDirectory = path;
    runtime.unsavedSharedObjects.clear();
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

void SharedObject::load() {
    if (auto* unsaved = unsavedData()) {
        if (const auto kept = unsaved->find(path()); kept != unsaved->end()) {
            data = kept->second;
            return;
        }
    }
    const std::string tooLarge = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    struct stat info {};
    if (::stat(path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kMaxFileBytes) {
        setAside(tooLarge);
        return;
    }
    std::string text;
    if (!readJoinedLines(path(), text) || text.empty()) {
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
    if (damagedInPlace_) {
        throw std::runtime_error("Could not write:" + path() + " (a damaged file is in the way and could not be kept)");
    }
    try {
        ensureFolder(folder_);
        const std::string target = writeTarget(path());
        replaceFile(target, SerializedText::write(data));
        syncFolder(folderOf(target));
    } catch (...) {
        if (auto* unsaved = unsavedData()) (*unsaved)[path()] = data;
        throw;
    }
    if (auto* unsaved = unsavedData()) unsaved->erase(path());
}

}  // namespace fw
