#include "engine/system/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int mostLinks = 40;      // as the kernel's own limit on a path's links
constexpr int mostNameTries = 100; // new names to try when one is taken

std::string reason(int error) { return std::strerror(error); }

const char* fileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// The path that `path` leads to after its links; a link to a missing file leads to that file.
std::filesystem::path followLinks(std::filesystem::path path) {
    for (int hop = 0; hop < mostLinks; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) break;
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;  // nothing taken, and no reason given for it
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Closes `fd`; the result is false with errno set when this or an earlier step (`ok`) failed.
bool closeAfter(int fd, bool ok) {
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok) errno = error;
    return ok && closed;
}

FileWrite failedNow() { return {FileWrite::failed, reason(errno)}; }

// The rename is only on the disk once the folder is.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// For a folder that takes no new file: the file itself is rewritten. The new text goes over
// the old before the rest is cut, so a file whose number only grows never reads as empty.
FileWrite writeInPlace(const std::filesystem::path& file, std::string_view text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failedNow();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {FileWrite::kept, std::string("is ") + fileKind(st.st_mode) + ", not a regular file"};
    }
    bool ok = ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, text) &&
              ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0;
    if (!closeAfter(fd, ok)) return failedNow();
    return {FileWrite::written, ""};
}

// A new file beside `file` under a name no other writer uses, made without following a link
// planted there; -1 with errno set when none can be made.
int createBeside(const std::filesystem::path& file, mode_t mode, std::filesystem::path& made) {
    static std::mt19937 names{std::random_device{}()};
    for (int attempt = 0; attempt < mostNameTries; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%d-%08x.tmp", static_cast<int>(::getpid()),
                      static_cast<unsigned>(names()));
        made = file;
        made += suffix;
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::string whyKept(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? "" : "cannot be read (" + reason(errno) + ")";
    }
    if (!S_ISREG(st.st_mode)) return std::string("is ") + fileKind(st.st_mode) + ", not a regular file";
    if (::access(path.c_str(), R_OK) != 0) return "cannot be read (" + reason(errno) + ")";
    // The mode counts even for a user whom it does not stop: it is the player's choice.
    if (::access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) return "is read-only";
    return "";
}

FileWrite replaceFile(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path file = followLinks(path);
    if (std::string why = whyKept(file); !why.empty()) return {FileWrite::kept, why};
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    const mode_t mode = exists ? old.st_mode & 07777 : 0666;

    std::filesystem::path temporary;
    const int fd = createBeside(file, mode, temporary);
    if (fd < 0) {
        if (exists && (errno == EACCES || errno == EROFS)) return writeInPlace(file, text);
        return failedNow();
    }
    // The new file takes the old one's mode whatever the umask; flushed before the rename, or a
    // crash could leave the name on no data.
    bool ok = (!exists || ::fchmod(fd, mode) == 0) && writeAll(fd, text) && ::fsync(fd) == 0;
    ok = closeAfter(fd, ok) && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok) {
        const FileWrite failed = failedNow();
        ::unlink(temporary.c_str());
        return failed;
    }
    syncFolder(file.parent_path());
    return {FileWrite::written, ""};
}

FileWrite writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failedNow();
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (closeAfter(fd, writeAll(fd, bytes))) return {FileWrite::written, ""};
    const FileWrite failed = failedNow();
    if (regular) ::unlink(path.c_str());
    return failed;
}

}  // namespace engine
