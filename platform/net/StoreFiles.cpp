#include "platform/net/StoreFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace fw::storefiles {

namespace {

constexpr const char* kTemporaryInfix = ".tmp.";
// mkostemp's six characters.
constexpr size_t kTemporaryTail = 6;

[[noreturn]] void readFailed(const std::string& path, const std::string& why) {
    throw std::runtime_error("Could not read:" + path + " (" + why + ")");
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

}  // namespace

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

// The file's lines joined without their line breaks ("\n", and a "\r" before one or at the
// end). False when there is no file. Anything else that keeps the file from being read —
// no permission, an I/O error, a FIFO, a device or a folder where the file should be —
// throws: such a file is the player's and must not be taken for a missing one and written
// over. The file is opened without blocking (a FIFO would wait for a writer for ever) and
// its type checked before a byte is read (a device could be endless).
bool readJoinedLines(const std::string& path, std::string& text, long long maxBytes) {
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
        if (raw.size() > static_cast<size_t>(maxBytes)) {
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
    // Another copy of the game may make it at the same moment.
    if (mkdir(folder.c_str(), 0755) != 0 && !(errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
        throw std::runtime_error("Could not create directory:" + folder);
    }
}

// The temporary name is unique, so a save never writes into another's file.
void replaceFile(const std::string& target, const std::string& text) {
    std::string temp = target + kTemporaryInfix + "XXXXXX";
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


bool isTemporaryOf(const std::string& targetName, const std::string& name) {
    const std::string prefix = targetName + kTemporaryInfix;
    if (name.size() != prefix.size() + kTemporaryTail || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

int removeLeftovers(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string targetName = target.substr(target.rfind('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryOf(targetName, name)) continue;
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}

}  // namespace fw::storefiles
