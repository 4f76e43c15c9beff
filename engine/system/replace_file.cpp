#include "engine/system/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int mostLinks = 40;       // as the kernel's own limit on a path's links
constexpr int mostNameTries = 100;  // new names to try when one is taken
constexpr auto lockPatience = std::chrono::seconds(2);  // another writer holds a file that long at most
constexpr auto lockRetry = std::chrono::milliseconds(1);

std::string reason(int error) { return std::strerror(error); }

const char* fileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

std::string notRegular(mode_t mode) { return std::string("is ") + fileKind(mode) + ", not a regular file"; }

// A descriptor closed with its scope. `close()` closes it early and says why that failed.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    std::string close() { return ::close(std::exchange(fd_, -1)) == 0 ? "" : reason(errno); }

private:
    int fd_;
};

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path` still names the file open as `fd`.
bool stillNamed(const fs::path& path, int fd) {
    struct stat named {}, open {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && sameFile(named, open);
}

// The path that `path` leads to after its links; a link to a missing file leads to that file.
fs::path followLinks(fs::path path) {
    for (int hop = 0; hop < mostLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) break;
        fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

constexpr off_t whereItStands = -1;  // for a file that may take no offset (a pipe, a terminal)

// All of `text` at `offset`; empty, or why not.
std::string writeAllAt(int fd, std::string_view text, off_t offset) {
    while (!text.empty()) {
        const ssize_t n = offset == whereItStands ? ::write(fd, text.data(), text.size())
                                                  : ::pwrite(fd, text.data(), text.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return reason(errno);
        if (n == 0) return "the file took none of the last " + std::to_string(text.size()) + " bytes";
        text.remove_prefix(static_cast<std::size_t>(n));
        if (offset != whereItStands) offset += n;
    }
    return "";
}

std::string sync(int fd) { return ::fsync(fd) == 0 ? "" : reason(errno); }

// The rename is only on the disk once the folder is.
void syncFolder(const fs::path& folder) {
    const Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen()) ::fsync(fd.get());
}

// An exclusive lock on `fd`, waited for a while: a writer that holds it longer is stuck, and
// the game must not be.
std::string lockExclusive(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + lockPatience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return reason(errno);
        if (std::chrono::steady_clock::now() > deadline) return "is locked by another program";
        std::this_thread::sleep_for(lockRetry);
    }
    return "";
}

FileWrite failed(std::string why) { return {FileWrite::failed, std::move(why)}; }

// For a folder that takes no new file: the file itself is rewritten, under a lock so that two
// games take turns. It never shrinks: grown first by blanks after the old number, which still
// read as it, then overwritten whole by the new number with leading zeros in one write. A
// file longer than any number reads as none, as it does until it is cut.
FileWrite writeInPlace(const fs::path& file, std::string_view digits) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) return failed(reason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return failed(reason(errno));
    if (!S_ISREG(st.st_mode)) return {FileWrite::kept, notRegular(st.st_mode)};
    if (std::string why = lockExclusive(fd.get()); !why.empty()) return failed(why);
    if (::fstat(fd.get(), &st) != 0) return failed(reason(errno));  // as the last writer left it

    const std::size_t old = static_cast<std::size_t>(st.st_size);
    const std::size_t length = std::max(std::min(old, longestNumberText), digits.size());
    std::string text(length - digits.size(), '0');
    text += digits;
    std::string why;
    if (length > old) why = writeAllAt(fd.get(), std::string(length - old, ' '), static_cast<off_t>(old));
    if (why.empty()) why = writeAllAt(fd.get(), text, 0);
    if (why.empty() && old > length && ::ftruncate(fd.get(), static_cast<off_t>(length)) != 0) why = reason(errno);
    if (why.empty()) why = sync(fd.get());
    if (why.empty()) why = fd.close();
    return why.empty() ? FileWrite{FileWrite::written, ""} : failed(why);
}

// The new files of saves are "<name>.<pid>-<8 hex digits>.tmp".
bool isTemporaryOf(std::string_view name, std::string_view base) {
    constexpr std::string_view tail = ".tmp";
    if (!name.starts_with(base) || !name.ends_with(tail)) return false;
    name = name.substr(base.size(), name.size() - base.size() - tail.size());
    const std::size_t dash = name.find('-');
    if (!name.starts_with('.') || dash == std::string_view::npos || dash < 2) return false;
    const std::string_view pid = name.substr(1, dash - 1), hex = name.substr(dash + 1);
    return pid.find_first_not_of("0123456789") == std::string_view::npos && hex.size() == 8 &&
           hex.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A save holds a lock on its new file from the moment it makes it: one that can be locked was
// left by a writer that is gone.
void removeIfLeft(const fs::path& temporary) {
    struct stat named {};
    if (::lstat(temporary.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    const Descriptor fd(::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen() || !stillNamed(temporary, fd.get())) return;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
    if (stillNamed(temporary, fd.get())) ::unlink(temporary.c_str());
}

void removeLeftTemporaries(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string base = file.filename().string();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (isTemporaryOf(it->path().filename().string(), base)) removeIfLeft(it->path());
    }
}

// A new file beside `file` under a name no other writer uses, made without following a link
// planted there, and locked as this save's; closed (-1, errno set) when none can be made.
int createBeside(const fs::path& file, mode_t mode, fs::path& made) {
    static std::mt19937 names{std::random_device{}()};
    for (int attempt = 0; attempt < mostNameTries; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%d-%08x.tmp", static_cast<int>(::getpid()),
                      static_cast<unsigned>(names()));
        made = file;
        made += suffix;
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        // Only another save's clean-up can hold it, for a moment; if that took the file away
        // before this save locked it, another name.
        int locked = 0;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
        if (locked == 0 && stillNamed(made, fd)) return fd;
        const int error = errno;
        ::close(fd);
        if (locked != 0) {
            ::unlink(made.c_str());
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// The old file's owner and group, then its mode (a change of owner may clear mode bits). A
// save by another user (root, say) then leaves the player's file the player's. Where the system
// refuses an owner, the group may still be given.
std::string takeOver(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return reason(errno);
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        now.st_gid != old.st_gid) {
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? "" : reason(errno);
}

}  // namespace

std::string whyKept(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? "" : "cannot be read (" + reason(errno) + ")";
    }
    if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
    if (::access(path.c_str(), R_OK) != 0) return "cannot be read (" + reason(errno) + ")";
    // The mode counts even for a user whom it does not stop: it is the player's choice.
    if (::access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) return "is read-only";
    return "";
}

FileWrite replaceFile(const fs::path& path, std::string_view digits) {
    const fs::path file = followLinks(path);
    if (std::string why = whyKept(file); !why.empty()) return {FileWrite::kept, why};
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    removeLeftTemporaries(file);

    fs::path temporary;
    Descriptor fd(createBeside(file, exists ? old.st_mode & 07777 : 0666, temporary));
    if (!fd.isOpen()) {
        if (exists && (errno == EACCES || errno == EPERM || errno == EROFS)) return writeInPlace(file, digits);
        return failed(reason(errno));
    }
    // Flushed before the rename, or a crash could leave the name on no data. Held open until
    // after it, so that its lock keeps it from another save's clean-up.
    std::string why = exists ? takeOver(fd.get(), old) : "";
    if (why.empty()) why = writeAllAt(fd.get(), digits, 0);
    if (why.empty()) why = sync(fd.get());
    if (why.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) why = reason(errno);
    if (!why.empty()) {
        ::unlink(temporary.c_str());  // still locked: no other save takes it for a dead one's
        return failed(why);
    }
    syncFolder(file.parent_path());
    return {FileWrite::written, ""};  // the lock goes with the descriptor, once the name has
}

FileWrite writeWholeFile(const fs::path& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.isOpen()) return failed(reason(errno));
    struct stat st {};
    const bool regular = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    std::string why = writeAllAt(fd.get(), bytes, whereItStands);
    if (why.empty()) why = fd.close();
    if (why.empty()) return {FileWrite::written, ""};
    if (regular) ::unlink(path.c_str());
    return failed(why);
}

}  // namespace engine
