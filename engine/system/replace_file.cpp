#include "engine/system/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int mostLinks = 40;       // as the kernel's own limit on a path's links
constexpr int mostNameTries = 100;  // new names to try when one is taken
constexpr auto lockPatience = std::chrono::seconds(2);  // another writer holds a file that long at most
constexpr auto lockRetry = std::chrono::milliseconds(1);

std::string reason(int error) { return std::strerror(error); }

// A step that went wrong: the system's error where there is one, and its words.
struct Fault {
    int error = 0;
    std::string why;
    explicit operator bool() const { return !why.empty(); }
};

Fault fault(int error) { return {error, reason(error)}; }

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
    Fault close() { return ::close(std::exchange(fd_, -1)) == 0 ? Fault{} : fault(errno); }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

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

// All of `text` at `offset`.
Fault writeAllAt(int fd, std::string_view text, off_t offset) {
    while (!text.empty()) {
        const ssize_t n = offset == whereItStands ? ::write(fd, text.data(), text.size())
                                                  : ::pwrite(fd, text.data(), text.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fault(errno);
        if (n == 0) return {0, "the file took none of the last " + std::to_string(text.size()) + " bytes"};
        text.remove_prefix(static_cast<std::size_t>(n));
        if (offset != whereItStands) offset += n;
    }
    return {};
}

Fault sync(int fd) { return ::fsync(fd) == 0 ? Fault{} : fault(errno); }

// The rename is only on the disk once the folder is.
void syncFolder(const fs::path& folder) {
    const Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen()) ::fsync(fd.get());
}

// File systems without locks (NFS without its lock service, some FUSE ones) say so thus.
bool locksUnknown(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS; }

enum class Lock { held, unknown, busy, failed };

// A lock of `kind` (LOCK_EX, LOCK_SH) on `fd`, waited for a while: a writer that holds it
// longer is stuck, and the game must not be. errno says why for `failed`.
Lock waitForLock(int fd, int kind) {
    const auto deadline = std::chrono::steady_clock::now() + lockPatience;
    for (;;) {
        if (::flock(fd, kind | LOCK_NB) == 0) return Lock::held;
        if (locksUnknown(errno)) return Lock::unknown;
        if (errno != EWOULDBLOCK && errno != EINTR) return Lock::failed;
        if (std::chrono::steady_clock::now() > deadline) return Lock::busy;
        std::this_thread::sleep_for(lockRetry);
    }
}

FileWrite failed(std::string why) { return {FileWrite::failed, std::move(why)}; }
FileWrite failed(const Fault& f) { return failed(f.why); }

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
    switch (waitForLock(fd.get(), LOCK_EX)) {
        case Lock::busy: return failed("is locked by another program");
        case Lock::failed: return failed(reason(errno));
        case Lock::held:
        case Lock::unknown: break;  // no other game's lock to wait for either
    }
    if (::fstat(fd.get(), &st) != 0) return failed(reason(errno));  // as the last writer left it

    const std::size_t old = static_cast<std::size_t>(st.st_size);
    const std::size_t length = std::max(std::min(old, longestNumberText), digits.size());
    std::string text(length - digits.size(), '0');
    text += digits;
    Fault f;
    if (length > old) f = writeAllAt(fd.get(), std::string(length - old, ' '), static_cast<off_t>(old));
    if (!f) f = writeAllAt(fd.get(), text, 0);
    if (!f && old > length && ::ftruncate(fd.get(), static_cast<off_t>(length)) != 0) f = fault(errno);
    if (!f) f = sync(fd.get());
    if (!f) f = fd.close();
    return f ? failed(f) : FileWrite{FileWrite::written, ""};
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
// left by a writer that is gone. Where nothing can be locked, none can be told from a live
// save's. A dead save's file has one name, or two where a create was cut between linking it
// to `file` and unlinking it; a file with other names is someone's own.
void removeIfLeft(const fs::path& temporary, const fs::path& file) {
    struct stat named {};
    if (::lstat(temporary.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    const Descriptor fd(::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen() || !stillNamed(temporary, fd.get())) return;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
    struct stat open {}, target {};
    if (::fstat(fd.get(), &open) != 0) return;
    const bool alsoTheFile = open.st_nlink == 2 && ::lstat(file.c_str(), &target) == 0 && sameFile(open, target);
    if (open.st_nlink > 1 && !alsoTheFile) return;
    if (stillNamed(temporary, fd.get())) ::unlink(temporary.c_str());
}

void removeLeftTemporaries(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string base = file.filename().string();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (isTemporaryOf(it->path().filename().string(), base)) removeIfLeft(it->path(), file);
    }
}

// A new file beside `file` under a name no other writer uses, made without following a link
// planted there, open to its maker only and locked as this save's where the file system can
// lock; closed (-1, errno set) when none can be made.
int createBeside(const fs::path& file, fs::path& made) {
    static std::mt19937 names{std::random_device{}()};
    for (int attempt = 0; attempt < mostNameTries; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%d-%08x.tmp", static_cast<int>(::getpid()),
                      static_cast<unsigned>(names()));
        made = file;
        made += suffix;
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        int locked = 0;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
        const int error = errno;
        // Not to be waited for: the program that holds it (another save's clean-up, one that
        // watches the folder) may hold it as long as it likes. A clean-up that took the file
        // away before this save locked it leaves the name on another file, or on none.
        const bool ours = locked == 0 || locksUnknown(error);
        if (ours && stillNamed(made, fd)) return fd;
        if (stillNamed(made, fd)) ::unlink(made.c_str());
        ::close(fd);
        if (!ours && error != EWOULDBLOCK) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// The mode a file made anew gets: all may read and write it, as far as the umask lets them.
mode_t newFileMode() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Umask:")) return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 0644;  // the usual umask's
}

// The old file's extended attributes, its ACL among them. One that this file system or this
// user may not set is gone with the old file, as a copy would lose it.
void copyExtendedAttributes(const fs::path& from, int to) {
    std::vector<char> names;
    ssize_t size = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {  // the list may grow between the two calls
        size = ::listxattr(from.c_str(), nullptr, 0);
        if (size <= 0) return;
        names.resize(static_cast<std::size_t>(size));
        size = ::listxattr(from.c_str(), names.data(), names.size());
        if (size >= 0 || errno != ERANGE) break;
    }
    std::vector<char> value;
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(&names[at])) + 1) {
        const char* name = &names[at];
        const ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
        if (length < 0) continue;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t got = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (got >= 0) (void)::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
    }
}

// The old file's owner and group, its extended attributes, then its mode (a change of owner
// may clear mode bits; an ACL's mask is the group's bits). A save by another user (root, say)
// then leaves the player's file the player's. Where the system refuses an owner, the group may
// still be given.
Fault takeOver(int fd, const struct stat& old, const fs::path& oldFile) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return fault(errno);
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        now.st_gid != old.st_gid) {
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    copyExtendedAttributes(oldFile, fd);
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? Fault{} : fault(errno);
}

// Errors of a save beside the file after which the file itself may still take the number: a
// folder that takes no new file, one without room for it, or a rename it refuses (a sticky
// folder, where only a file's owner may replace it).
bool inPlaceMayServe(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC || error == EDQUOT;
}

// A new file beside `file`, holding `digits` on the disk and given its final mode: the old
// file's (and owner, attributes) or a new one's. Its name in `temporary`; closed on a fault,
// with nothing left beside.
Fault prepareBeside(const fs::path& file, const struct stat* old, std::string_view digits, fs::path& temporary,
                    Descriptor& fd) {
    fd.reset(createBeside(file, temporary));
    if (!fd.isOpen()) return fault(errno);
    Fault f = writeAllAt(fd.get(), digits, 0);
    // Flushed before the rename, or a crash could leave the name on no data.
    if (!f) f = sync(fd.get());
    if (!f) f = old ? takeOver(fd.get(), *old, file) : (::fchmod(fd.get(), newFileMode()) == 0 ? Fault{} : fault(errno));
    if (f) {
        ::unlink(temporary.c_str());  // still locked: no other save takes it for a dead one's
        fd.close();
    }
    return f;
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

FileWrite replaceFile(const fs::path& path, std::uint64_t number) {
    const std::string digits = std::to_string(number);
    const fs::path file = followLinks(path);
    if (std::string why = whyKept(file); !why.empty()) return {FileWrite::kept, why};
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    removeLeftTemporaries(file);

    fs::path temporary;
    Descriptor fd(-1);  // held open until after the rename, so that its lock keeps it from clean-ups
    Fault f = prepareBeside(file, exists ? &old : nullptr, digits, temporary, fd);
    if (!f && ::rename(temporary.c_str(), file.c_str()) != 0) {
        f = fault(errno);
        ::unlink(temporary.c_str());
    }
    if (f) return exists && inPlaceMayServe(f.error) ? writeInPlace(file, digits) : failed(f);
    syncFolder(file.parent_path());
    return {FileWrite::written, ""};  // the lock goes with the descriptor, once the name has
}

FileWrite createFile(const fs::path& path, std::uint64_t number) {
    const fs::path file = followLinks(path);
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0) return {FileWrite::found, ""};
    removeLeftTemporaries(file);

    fs::path temporary;
    Descriptor fd(-1);
    if (const Fault f = prepareBeside(file, nullptr, std::to_string(number), temporary, fd)) return failed(f);
    // Under the name only where it is still free: a win saved by another game meanwhile stays.
    int error = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {  // a file system without such a rename
        error = ::link(temporary.c_str(), file.c_str()) == 0 ? 0 : errno;
        if ((error == EPERM || error == EOPNOTSUPP) && ::lstat(file.c_str(), &st) == 0) {
            error = EEXIST;
        } else if (error == EPERM || error == EOPNOTSUPP) {  // nor links: the old way, a moment's race
            error = ::rename(temporary.c_str(), file.c_str()) == 0 ? 0 : errno;
        }
    }
    if (stillNamed(temporary, fd.get())) ::unlink(temporary.c_str());  // a second name, or no rename
    if (error == EEXIST) return {FileWrite::found, ""};
    if (error != 0) return failed(reason(error));
    syncFolder(file.parent_path());
    return {FileWrite::written, ""};
}

void lockForReading(int fd) { (void)waitForLock(fd, LOCK_SH); }

FileWrite writeWholeFile(const fs::path& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.isOpen()) return failed(reason(errno));
    struct stat st {};
    const bool regular = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    Fault f = writeAllAt(fd.get(), bytes, whereItStands);
    if (!f) f = fd.close();
    if (!f) return {FileWrite::written, ""};
    if (regular) ::unlink(path.c_str());
    return failed(f);
}

}  // namespace engine
