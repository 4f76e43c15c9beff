#pragma once
// Where permissions count, a test run as root proves nothing: root reads, writes and makes
// files whatever their modes say. A child that is to meet them as a player does drops the
// capabilities that pass them by, and keeps root's uid, so that it still reaches the build
// tree and a test folder under a 0700 home or TMPDIR.
#include <fcntl.h>
#include <poll.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/runner/run_program.h"

namespace shell::test {

// In a child: empty when `capabilities` are gone, else why. No program it runs gets them
// back: no new privileges, and out of the bounding set where that is allowed.
inline std::string dropCapabilities(std::initializer_list<int> capabilities) {
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return std::string("no_new_privs: ") + std::strerror(errno);
    if (::geteuid() != 0) return "";
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return std::string("capget: ") + std::strerror(errno);
    for (int capability : capabilities) {
        (void)::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);  // needs CAP_SETPCAP; no_new_privs holds anyway
        const unsigned bit = 1u << (capability % 32);
        data[capability / 32].effective &= ~bit;
        data[capability / 32].permitted &= ~bit;
        data[capability / 32].inheritable &= ~bit;
    }
    if (::syscall(SYS_capset, &header, data) != 0) return std::string("capset: ") + std::strerror(errno);
    return "";
}

// In a child: empty when permissions now bite, else why they can't be made to.
inline std::string dropPermissionOverrides() { return dropCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}); }

// Runs `work` in a child and gives back what it returned: empty for all well. A child that has
// not ended within `patience` is killed, and that is what it says.
inline std::string whatAChildSays(const std::function<std::string()>& work,
                                  std::chrono::seconds patience = std::chrono::seconds(30)) {
    int said[2];
    if (::pipe(said) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(said[0]);
        const std::string words = work();
        (void)!::write(said[1], words.data(), words.size());
        ::_exit(0);
    }
    ::close(said[1]);
    std::string words;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    pollfd reading{said[0], POLLIN, 0};
    char buffer[256];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            words += "(did not end within " + std::to_string(patience.count()) + " s)";
            break;
        }
        if (::poll(&reading, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t n = ::read(said[0], buffer, sizeof buffer);
        if (n <= 0) break;
        words.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(said[0]);
    ::waitpid(pid, nullptr, 0);
    return words;
}

// Empty when a child that drops them meets file modes as a player does (tried on a
// mode 000 file in `folder`), else why the test that needs it must skip.
inline std::string whyModesCannotBite(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / "mode-000-probe";
    const int made = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0);
    if (made < 0) return std::string("can't make a probe file: ") + std::strerror(errno);
    ::close(made);
    const std::string why = whatAChildSays([&]() -> std::string {
        if (std::string why = dropPermissionOverrides(); !why.empty()) return why;
        const int fd = ::open(probe.c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 ? "a file of mode 000 still opens for reading (a file system that ignores modes?)" : "";
    });
    std::filesystem::remove(probe);
    return why;
}

// Exit codes of a child of `spawn` that never ran its program.
constexpr int cannotDropOverrides = 126, cannotExec = 127;

// Runs `args` with `input` on standard input, output to stdout.txt and stderr.txt in `dir`,
// its own folders there and `env` added ("NAME=value"), and as a player would where `asPlayer`.
// The wait status, or nothing when it had not ended after a while (it is killed then).
inline std::optional<int> spawn(const std::vector<std::string>& args, const std::string& input,
                                const std::vector<std::string>& env, bool asPlayer,
                                const std::filesystem::path& dir) {
    std::ofstream(dir / "stdin.txt") << input;
    const auto folders = runner::test::ownFolders(dir);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open((dir / "stdin.txt").c_str(), O_RDONLY);
        const int out = ::open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) ::_exit(cannotExec);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (asPlayer && !dropPermissionOverrides().empty()) ::_exit(cannotDropOverrides);
        for (const auto& [name, value] : folders) ::setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& variable : env) ::putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(cannotExec);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return status;
}

}  // namespace shell::test
