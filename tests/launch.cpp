#include "tests/launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/files.h"

extern char** environ;

namespace suite {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Long enough for a program to end by itself once SIGTERM asks it to, on one busy CPU.
constexpr auto stopGrace = std::chrono::seconds(10);

// The folders a child gets of its own under `dir`: what it or a library it loads would leave in
// TMPDIR or the user's folders goes with the test's folder instead (the sound library's pulse-*
// folder, made in TMPDIR where XDG_RUNTIME_DIR is unset; GL's shader cache, made in the
// account's home whatever HOME says). Mode 0700, as a runtime folder must be.
Variables ownFolders(const fs::path& dir) {
    Variables variables;
    for (const auto& [name, folder] : {std::pair{"TMPDIR", "tmp"}, {"XDG_RUNTIME_DIR", "run"}, {"XDG_CACHE_HOME", "cache"}}) {
        const fs::path path = dir / folder;
        fs::create_directories(path);
        fs::permissions(path, fs::perms::owner_all);
        variables.emplace_back(name, path.string());
    }
    return variables;
}

std::vector<std::string> environment(const Start& start) {
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) variables.emplace_back(*v);
    auto apply = [&](const std::string& name, const std::optional<std::string>& value) {
        std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name + "="); });
        if (value) variables.push_back(name + "=" + *value);
    };
    for (const auto& [name, value] : ownFolders(start.dir)) apply(name, value);
    for (const auto& [name, value] : start.env) apply(name, value);
    return variables;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (std::string& s : strings) list.push_back(s.data());
    list.push_back(nullptr);
    return list;
}

// The test's descriptors that only the start needs, closed once it has been made.
struct Descriptors {
    std::vector<int> fds;
    ~Descriptors() {
        for (int fd : fds) ::close(fd);
    }
    int keep(int fd) {
        if (fd >= 0) fds.push_back(fd);
        return fd;
    }
};

void waitFor(pid_t pid, int& status) {
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

int Ending::exitCode() const {
    return startError == 0 && !killedAfter && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Ending::words() const {
    if (startError != 0) return std::string("could not start: ") + std::strerror(startError);
    if (killedAfter) {
        std::ostringstream seconds;
        seconds << static_cast<double>(killedAfter->count()) / 1000;
        return "did not end within " + seconds.str() + " s and was killed";
    }
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const char* name = ::sigdescr_np(WTERMSIG(status));
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + (name ? name : "unknown") + ")";
    }
    return "wait status " + std::to_string(status);
}

Child::Child(const Start& start) : dir_(start.dir), name_(start.name), patience_(start.patience) {
    if (start.args.empty()) {
        ending_ = Ending{.startError = EINVAL};
        return;
    }
    std::vector<std::string> args = start.args, env = environment(start);
    Descriptors temporary;
    std::vector<std::pair<int, int>> streams;  // {test's, child's}
    auto pipeTo = [&](int childsEnd, int& testsEnd, int number) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return false;
        testsEnd = ends[1 - childsEnd];
        streams.emplace_back(temporary.keep(ends[childsEnd]), number);
        return true;
    };
    auto openFile = [&](const char* stream, int flags, int number) {
        const int fd = temporary.keep(::open(file(stream).c_str(), flags | O_CLOEXEC, 0644));
        streams.emplace_back(fd, number);
        return fd >= 0;
    };
    if (!start.inputPipe) std::ofstream(file("stdin"), std::ios::binary) << start.input;
    const bool made = (start.inputPipe ? pipeTo(0, input_, 0) : openFile("stdin", O_RDONLY, 0)) &&
                      (start.outputPipe ? pipeTo(1, output_, 1)
                                        : openFile("stdout", O_WRONLY | O_CREAT | O_TRUNC, 1)) &&
                      openFile("stderr", O_WRONLY | O_CREAT | O_TRUNC, 2);
    if (!made) {
        ending_ = Ending{.startError = errno};
        return;
    }
    for (const auto& [fd, number] : start.handOver) {
        std::erase_if(streams, [number = number](const auto& s) { return s.second == number; });
        streams.emplace_back(fd, number);
    }
    // Every stream is first copied above the numbers the child is to have, so that no dup2
    // lands on one still to be placed and none is its own target, which dup2 would leave to be
    // closed at the exec.
    std::set<int> numbers;
    for (const auto& stream : streams) numbers.insert(stream.second);
    const int above = std::max(*numbers.rbegin(), 2) + 1;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    for (const auto& [fd, number] : streams) {
        const int moved = temporary.keep(::fcntl(fd, F_DUPFD_CLOEXEC, above));
        if (moved < 0) {
            ending_ = Ending{.startError = errno};
            ::posix_spawn_file_actions_destroy(&actions);
            return;
        }
        ::posix_spawn_file_actions_adddup2(&actions, moved, number);
    }
    for (int fd = 3; fd < above; ++fd) {
        if (!numbers.contains(fd)) ::posix_spawn_file_actions_addclose(&actions, fd);
    }
    ::posix_spawn_file_actions_addclosefrom_np(&actions, above);
    ::posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    // Every signal at its default and none blocked, as a program started from a terminal has
    // them, whatever the test's own are.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t all, none;
    ::sigfillset(&all);
    ::sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const int error = ::posix_spawnp(&pid_, args[0].c_str(), &actions, &attributes, pointers(args).data(),
                                     pointers(env).data());
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        pid_ = -1;
        ending_ = Ending{.startError = error};
        return;
    }
    // By the system call: glibc 2.36 declares pidfd_open without C linkage. Where there is
    // none, waits look every few milliseconds.
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
}

Child::~Child() {
    closeInput();
    closeOutput();
    stop();
    if (pidfd_ >= 0) ::close(pidfd_);
}

fs::path Child::file(const char* stream) const {
    return dir_ / ((name_.empty() ? "" : name_ + ".") + stream + ".txt");
}

Ending Child::reaped(int status) {
    ending_ = Ending{.status = status};
    return *ending_;
}

bool Child::running() {
    int status = 0;
    if (!ending_ && ::waitpid(pid_, &status, WNOHANG) == pid_) reaped(status);
    return !ending_;
}

void Child::signal(int number) {
    if (!ending_) ::kill(pid_, number);  // unreaped, the pid is still its own
}

std::optional<Ending> Child::wait(std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    while (running()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ended{pidfd_, POLLIN, 0};
        ::poll(&ended, 1, static_cast<int>(pidfd_ >= 0 ? left.count() : std::min<long>(left.count(), 5)));
    }
    return ending_;
}

Ending Child::finish() {
    if (const std::optional<Ending> ended = wait(patience_)) return *ended;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitFor(pid_, status);
    reaped(status);
    ending_->killedAfter = patience_;
    return *ending_;
}

Ending Child::stop() {
    signal(SIGTERM);
    if (const std::optional<Ending> ended = wait(stopGrace)) return *ended;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitFor(pid_, status);
    return reaped(status);
}

void Child::closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

void Child::closeOutput() {
    if (output_ >= 0) ::close(output_);
    output_ = -1;
}

std::optional<std::string> Child::readLine(std::chrono::milliseconds patience) {
    return output_ >= 0 ? suite::readLine(output_, patience) : std::nullopt;
}

std::string Child::out() const { return readFile(file("stdout")); }
std::string Child::err() const { return readFile(file("stderr")); }

Finished run(const Start& start) {
    Child child(start);
    const Ending ending = child.finish();
    return {ending, child.out(), child.err()};
}

std::optional<std::string> readLine(int fd, std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    std::string line;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace suite
