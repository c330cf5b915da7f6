#include "platform/net/SharedObject.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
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

// The file's lines joined without their line breaks.
bool readJoinedLines(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        text += line;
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

// Writes `text` to `temp`, syncs it and renames it over `target`, so a crash leaves
// either the old file or the new one, never a half-written file.
void replaceFile(const std::string& target, const std::string& temp, const std::string& text) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        writeFailed(temp, errno);
    }
    try {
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

void SharedObject::setDirectory(const std::string& path) { Runtime::current().sharedObjectDirectory = path; }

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
    struct stat info {};
    if (::stat(path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kMaxFileBytes) {
        setAside("larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return;
    }
    std::string text;
    if (!readJoinedLines(path(), text) || text.empty()) {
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
    ensureFolder(folder_);
    replaceFile(path(), path() + ".tmp", SerializedText::write(data));
    syncFolder(folder_);
}

}  // namespace fw
