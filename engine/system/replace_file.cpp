#include "engine/system/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <regex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "engine/system/file_kind.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr auto lockPatience = std::chrono::seconds(2);  // another writer holds a file that long at most
constexpr auto lockRetry = std::chrono::milliseconds(1);

// A step that went wrong, as the system's error number (0: none).
struct Fault {
    int error = 0;
    explicit operator bool() const { return error != 0; }
    std::string why() const { return std::strerror(error); }
};

// A call's result as a Fault: -1 is a failure that errno names.
Fault check(int result) { return {result == -1 ? errno : 0}; }

std::string notRegular(mode_t mode) { return std::string("is ") + fileKind(mode) + ", not a regular file"; }

FileWrite failed(const Fault& f) { return {FileWrite::failed, f.why()}; }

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
    Fault close() { return check(::close(std::exchange(fd_, -1))); }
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

// What `path` leads to, its links followed by the kernel with the kernel's own guards (a link
// it may not follow, a loop, more than 40 links), so that the save says no where any program
// would be refused. `file` is the file itself, or the name to make where there is none; where
// there are links, `opened` holds what they led to. A link to a missing file leads to that
// file, which the kernel makes, empty, as it does for any program that opens the link to write.
enum class Found { file, nothing, madeEmpty };
Fault resolve(const fs::path& path, fs::path& file, Found& found, Descriptor& opened) {
    file = path;
    found = Found::file;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        found = Found::nothing;
        return {errno == ENOENT ? 0 : errno};
    }
    if (!S_ISLNK(st.st_mode)) return {};
    int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        found = Found::madeEmpty;
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    }
    if (fd < 0) return {errno};
    opened.reset(fd);
    std::error_code error;
    std::string name = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    // A file that another game's save has put a new one in the place of since is named there as
    // it was, with " (deleted)" after.
    constexpr std::string_view gone = " (deleted)";
    if (!error && !stillNamed(name, fd) && name.ends_with(gone)) name.resize(name.size() - gone.size());
    file = name;
    return {error.value()};
}

constexpr off_t whereItStands = -1;  // for a file that may take no offset (a pipe, a terminal)

// All of `text` at `offset`.
Fault writeAllAt(int fd, std::string_view text, off_t offset) {
    while (!text.empty()) {
        const ssize_t n = offset == whereItStands ? ::write(fd, text.data(), text.size())
                                                  : ::pwrite(fd, text.data(), text.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {errno};
        if (n == 0) return {EIO};  // a file that takes nothing more, and says no more why
        text.remove_prefix(static_cast<std::size_t>(n));
        if (offset != whereItStands) offset += n;
    }
    return {};
}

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

// The lock that two games' writes in place take turns by; what came of the write where it
// cannot be had.
std::optional<FileWrite> lockInPlace(int fd) {
    switch (waitForLock(fd, LOCK_EX)) {
        case Lock::busy: return FileWrite{FileWrite::failed, "is locked by another program"};
        case Lock::failed: return failed({errno});
        case Lock::held:
        case Lock::unknown: break;  // no other game's lock to wait for either
    }
    return std::nullopt;
}

// For a folder that takes no new file: the file itself is rewritten, under a lock so that two
// games take turns. It never shrinks: grown first by blanks after the old number, which still
// read as it, then overwritten whole by the new number with leading zeros in one write. A
// file longer than any number reads as none, as it does until it is cut.
FileWrite writeInPlace(const fs::path& file, std::string_view digits) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) return failed({errno});
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return failed({errno});
    if (!S_ISREG(st.st_mode)) return {FileWrite::kept, notRegular(st.st_mode)};
    if (const std::optional<FileWrite> refused = lockInPlace(fd.get())) return *refused;
    if (::fstat(fd.get(), &st) != 0) return failed({errno});  // as the last writer left it

    const std::size_t old = static_cast<std::size_t>(st.st_size);
    const std::size_t length = std::max(std::min(old, longestNumberText), digits.size());
    std::string text(length - digits.size(), '0');
    text += digits;
    Fault f;
    if (length > old) f = writeAllAt(fd.get(), std::string(length - old, ' '), static_cast<off_t>(old));
    if (!f) f = writeAllAt(fd.get(), text, 0);
    if (!f && old > length) f = check(::ftruncate(fd.get(), static_cast<off_t>(length)));
    if (!f) f = check(::fsync(fd.get()));
    if (!f) f = fd.close();
    return f ? failed(f) : FileWrite{FileWrite::written, ""};
}

// The process that made `name`, where it is a save's new file: "<base>.<pid>-<8 hex digits>.tmp".
std::optional<pid_t> saverOf(const std::string& name, const std::string& base) {
    static const std::regex shape(R"(\.([0-9]{1,9})-[0-9a-f]{8}\.tmp)");
    std::smatch parts;
    if (!name.starts_with(base) || !std::regex_match(name.begin() + base.size(), name.end(), parts, shape)) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stoi(parts[1]));
}

// A save makes its new file a moment before it can lock it: a process that still runs (one of
// another user's answers EPERM) may be in that moment.
bool isRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A save locks its new file as soon as it has made it: one that can be locked, of a process that
// is not running, was left by a writer that is gone. Where nothing can be locked, none can be
// told from a live save's. A dead save's file has one name, or two where a create was cut
// between linking it to `file` and unlinking it; a file with other names is someone's own.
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
        const std::optional<pid_t> saver = saverOf(it->path().filename().string(), base);
        if (saver && !isRunning(*saver)) removeIfLeft(it->path(), file);
    }
}

// A save's new file beside `file`, under a name of its own, made with O_EXCL and so this
// save's whoever else opens or locks it. Gone with its owner unless it took another name.
class NewFile {
public:
    // Without following a link planted under its name.
    NewFile(const fs::path& file, mode_t mode)
        : path_(nameBeside(file)),
          fd_(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode)),
          fault_{fd_.isOpen() ? 0 : errno} {
        // Locked as this save's where it can be at once; never waited for, as a program that
        // watches the folder may hold it as long as it likes.
        if (fd_.isOpen()) (void)::flock(fd_.get(), LOCK_EX | LOCK_NB);
    }
    ~NewFile() {
        if (fd_.isOpen() && stillNamed(path_, fd_.get())) ::unlink(path_.c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    const Fault& fault() const { return fault_; }
    int fd() const { return fd_.get(); }
    const fs::path& path() const { return path_; }

    // Whether it still has its name: a program of the player's may have taken it away (a save
    // in another process namespace may, too), or put a file of its own under it, which the
    // rename would then put over the player's file.
    bool hasItsName() const { return stillNamed(path_, fd_.get()); }

private:
    static fs::path nameBeside(const fs::path& file) {
        static std::mt19937 names{std::random_device{}()};
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%d-%08x.tmp", static_cast<int>(::getpid()),
                      static_cast<unsigned>(names()));
        fs::path name = file;
        return name += suffix;
    }

    fs::path path_;
    Descriptor fd_;
    Fault fault_;
};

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
    if (::fstat(fd, &now) != 0) return {errno};
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        now.st_gid != old.st_gid) {
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    copyExtendedAttributes(oldFile, fd);
    return check(::fchmod(fd, old.st_mode & 07777));
}

// Errors of a save beside the file after which the file itself may still take the number: a
// folder that takes no new file, one without room for it, a rename it refuses (a sticky
// folder, where only a file's owner may replace it), or a new file that another program took.
bool inPlaceMayServe(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC || error == EDQUOT ||
           error == ENOENT;
}

// Only where the name is still free: a win saved by another game meanwhile stays.
Fault placeIfFree(const fs::path& from, const fs::path& file) {
    Fault f = check(::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE));
    if (f.error != EINVAL && f.error != ENOSYS && f.error != EOPNOTSUPP) return f;
    // A file system without such a rename: a second name, the new file's own going with it.
    f = check(::link(from.c_str(), file.c_str()));
    if (f.error != EPERM && f.error != EOPNOTSUPP) return f;
    // Nor links: the old way, with a moment's race.
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 ? Fault{EEXIST} : check(::rename(from.c_str(), file.c_str()));
}

// `digits` in a new file beside `file`, put under its name once whole on the disk with the old
// file's owner, attributes and mode; a first file gets what any new file in the folder gets
// (the umask, or the folder's default ACL).
Fault saveBeside(const fs::path& file, std::string_view digits, const struct stat* old, bool whereFree) {
    NewFile made(file, old ? 0600 : 0666);
    Fault f = made.fault();
    if (!f) f = writeAllAt(made.fd(), digits, 0);
    if (!f && old) f = takeOver(made.fd(), *old, file);
    // Flushed before the rename, or a crash could leave the name on no data, and after the
    // owner and mode, so that they are on the disk with it.
    if (!f) f = check(::fsync(made.fd()));
    if (!f && !made.hasItsName()) f = {ENOENT};
    if (!f) f = whereFree ? placeIfFree(made.path(), file) : check(::rename(made.path().c_str(), file.c_str()));
    if (!f) syncFolder(file.parent_path());
    return f;
}

// The file the kernel has just made, empty, through a link to a missing one: `digits` go into
// it, unless another game has saved there meanwhile.
FileWrite fillMadeFile(Descriptor& fd, const fs::path& file, std::string_view digits) {
    if (const std::optional<FileWrite> refused = lockInPlace(fd.get())) return *refused;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return failed({errno});
    if (st.st_size > 0 || !stillNamed(file, fd.get())) return {FileWrite::found, ""};
    Fault f = writeAllAt(fd.get(), digits, 0);
    if (!f) f = check(::fsync(fd.get()));
    if (!f) f = fd.close();
    return f ? failed(f) : FileWrite{FileWrite::written, ""};
}

}  // namespace

std::string whyKept(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? "" : "cannot be read (" + Fault{errno}.why() + ")";
    }
    if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
    if (::access(path.c_str(), R_OK) != 0) return "cannot be read (" + Fault{errno}.why() + ")";
    // The mode counts even for a user whom it does not stop: it is the player's choice.
    if (::access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) return "is read-only";
    return "";
}

FileWrite replaceFile(const fs::path& path, std::uint64_t number) {
    if (std::string why = whyKept(path); !why.empty()) return {FileWrite::kept, why};
    fs::path file;
    Found found;
    Descriptor opened(-1);
    if (const Fault f = resolve(path, file, found, opened)) return failed(f);
    struct stat old {};
    const bool exists = found != Found::nothing && ::stat(file.c_str(), &old) == 0;
    removeLeftTemporaries(file);
    const std::string digits = std::to_string(number);
    if (const Fault f = saveBeside(file, digits, exists ? &old : nullptr, false)) {
        return exists && inPlaceMayServe(f.error) ? writeInPlace(file, digits) : failed(f);
    }
    return {FileWrite::written, ""};
}

FileWrite createFile(const fs::path& path, std::uint64_t number) {
    fs::path file;
    Found found;
    Descriptor opened(-1);
    if (const Fault f = resolve(path, file, found, opened)) return failed(f);
    if (found == Found::file) return {FileWrite::found, ""};
    const std::string digits = std::to_string(number);
    if (found == Found::madeEmpty) return fillMadeFile(opened, file, digits);
    removeLeftTemporaries(file);
    const Fault f = saveBeside(file, digits, nullptr, true);
    struct stat st {};
    if (f.error == EEXIST && ::lstat(file.c_str(), &st) == 0) return {FileWrite::found, ""};
    return f ? failed(f) : FileWrite{FileWrite::written, ""};
}

void lockForReading(int fd) { (void)waitForLock(fd, LOCK_SH); }

FileWrite writeWholeFile(const fs::path& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.isOpen()) return failed({errno});
    struct stat st {};
    const bool regular = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    Fault f = writeAllAt(fd.get(), bytes, whereItStands);
    if (!f) f = fd.close();
    if (!f) return {FileWrite::written, ""};
    if (regular) ::unlink(path.c_str());
    return failed(f);
}

}  // namespace engine
