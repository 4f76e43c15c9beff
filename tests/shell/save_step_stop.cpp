// Preloaded into a game under test, so that a test can kill a save after each of its steps in
// turn. A step is a call that changes a file named "Level.data…": its opening for writing,
// every write, truncate, sync, chmod and chown on it, and every rename, link or unlink of
// such a name, whatever the library that makes the call.
//   KELVORA_STEP_LOG    a file that gets one line per step, the call's name
//   KELVORA_STOP_AFTER  N: SIGKILL right after step N
//   KELVORA_STEP_US     N: a sleep of N microseconds after each step, to widen a race
//   KELVORA_PAUSE_AFTER N: SIGSTOP right after step N, for the test to act and then SIGCONT
//   KELVORA_NO_LOCKS    ENOLCK, EOPNOTSUPP or ENOSYS: every flock fails so, as on a file
//                       system that cannot lock
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int mostFds = 4096;
bool watched[mostFds];  // descriptors open for writing on a watched name
int steps = 0;

bool isWatched(const char* path) {
    if (!path) return false;
    const char* slash = std::strrchr(path, '/');
    return std::strncmp(slash ? slash + 1 : path, "Level.data", 10) == 0;
}

bool isWatched(int fd) { return fd >= 0 && fd < mostFds && watched[fd]; }

// Straight to the kernel: the wrappers below must not see the log's own writes.
void logLine(const char* call) {
    const char* log = std::getenv("KELVORA_STEP_LOG");
    if (!log) return;
    const int fd = static_cast<int>(syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (fd < 0) return;
    const std::size_t length = std::strlen(call);
    char line[64];
    std::memcpy(line, call, length < 62 ? length : 62);
    line[length < 62 ? length : 62] = '\n';
    (void)syscall(SYS_write, fd, line, (length < 62 ? length : 62) + 1);
    syscall(SYS_close, fd);
}

void step(const char* call) {
    ++steps;
    logLine(call);
    const char* stopAfter = std::getenv("KELVORA_STOP_AFTER");
    if (stopAfter && std::atoi(stopAfter) == steps) ::kill(::getpid(), SIGKILL);
    const char* pauseAfter = std::getenv("KELVORA_PAUSE_AFTER");
    if (pauseAfter && std::atoi(pauseAfter) == steps) ::kill(::getpid(), SIGSTOP);
    if (const char* pause = std::getenv("KELVORA_STEP_US")) ::usleep(static_cast<useconds_t>(std::atoi(pause)));
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int opened(int fd, const char* path, int flags, const char* call) {
    if (fd < 0 || fd >= mostFds) return fd;
    watched[fd] = isWatched(path) && (flags & O_ACCMODE) != O_RDONLY;
    if (watched[fd]) step(call);
    return fd;
}

mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

template <class R>
R onFd(int fd, R result, const char* call) {
    if (result >= 0 && isWatched(fd)) step(call);
    return result;
}

template <class R>
R onName(const char* a, const char* b, R result, const char* call) {
    if (result == 0 && (isWatched(a) || isWatched(b))) step(call);
    return result;
}

}  // namespace

extern "C" {

#define KELVORA_OPEN(name)                                                                   \
    int name(const char* path, int flags, ...) {                                             \
        va_list args;                                                                        \
        va_start(args, flags);                                                               \
        const mode_t mode = modeOf(flags, args);                                             \
        va_end(args);                                                                        \
        return opened(real<int (*)(const char*, int, ...)>(#name)(path, flags, mode), path, flags, #name); \
    }
#define KELVORA_OPENAT(name)                                                                 \
    int name(int dir, const char* path, int flags, ...) {                                    \
        va_list args;                                                                        \
        va_start(args, flags);                                                               \
        const mode_t mode = modeOf(flags, args);                                             \
        va_end(args);                                                                        \
        return opened(real<int (*)(int, const char*, int, ...)>(#name)(dir, path, flags, mode), path, flags, #name); \
    }
KELVORA_OPEN(open)
KELVORA_OPEN(open64)
KELVORA_OPENAT(openat)
KELVORA_OPENAT(openat64)

int creat(const char* path, mode_t mode) {
    return opened(real<int (*)(const char*, mode_t)>("creat")(path, mode), path, O_WRONLY, "creat");
}

int close(int fd) {
    if (fd >= 0 && fd < mostFds) watched[fd] = false;
    return real<int (*)(int)>("close")(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    return onFd(fd, real<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size), "write");
}
ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
    return onFd(fd, real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, data, size, at), "pwrite");
}
ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at) {
    return onFd(fd, real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64")(fd, data, size, at), "pwrite64");
}
int ftruncate(int fd, off_t length) { return onFd(fd, real<int (*)(int, off_t)>("ftruncate")(fd, length), "ftruncate"); }
int ftruncate64(int fd, off64_t length) {
    return onFd(fd, real<int (*)(int, off64_t)>("ftruncate64")(fd, length), "ftruncate64");
}
int fsync(int fd) { return onFd(fd, real<int (*)(int)>("fsync")(fd), "fsync"); }
int fdatasync(int fd) { return onFd(fd, real<int (*)(int)>("fdatasync")(fd), "fdatasync"); }
int fchmod(int fd, mode_t mode) { return onFd(fd, real<int (*)(int, mode_t)>("fchmod")(fd, mode), "fchmod"); }
int fchown(int fd, uid_t uid, gid_t gid) {
    return onFd(fd, real<int (*)(int, uid_t, gid_t)>("fchown")(fd, uid, gid), "fchown");
}

int rename(const char* from, const char* to) {
    return onName(from, to, real<int (*)(const char*, const char*)>("rename")(from, to), "rename");
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    return onName(from, to, real<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to),
                  "renameat");
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    return onName(from, to,
                  real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromDir, from, toDir, to, flags),
                  "renameat2");
}
int link(const char* from, const char* to) {
    return onName(from, to, real<int (*)(const char*, const char*)>("link")(from, to), "link");
}
int unlink(const char* path) { return onName(path, nullptr, real<int (*)(const char*)>("unlink")(path), "unlink"); }
int unlinkat(int dir, const char* path, int flags) {
    return onName(path, nullptr, real<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags), "unlinkat");
}
int remove(const char* path) { return onName(path, nullptr, real<int (*)(const char*)>("remove")(path), "remove"); }

int flock(int fd, int operation) {
    const char* fails = std::getenv("KELVORA_NO_LOCKS");
    if (!fails) return real<int (*)(int, int)>("flock")(fd, operation);
    errno = std::strcmp(fails, "EOPNOTSUPP") == 0 ? EOPNOTSUPP : std::strcmp(fails, "ENOSYS") == 0 ? ENOSYS : ENOLCK;
    return -1;
}

}  // extern "C"
