#pragma once
// Running the built programs from a test: in the foreground with their output captured, or
// in the background until the test ends them.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace runner::test {

struct Finished {
    int exitCode;
    std::string out, err;
};

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in `folder`.
inline std::set<std::string> entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// How many times `part` is found in `text`, overlaps counted.
inline std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The folders a started program gets of its own under `dir`, as variables to set: what it or a
// library it loads would leave in TMPDIR or the user's folders goes with the test's folder
// instead (the sound library's pulse-* folder, made in TMPDIR where XDG_RUNTIME_DIR is unset;
// GL's shader cache, made in the account's home whatever HOME says). Mode 0700, as a runtime
// folder must be.
inline std::vector<std::pair<std::string, std::string>> ownFolders(const std::filesystem::path& dir) {
    std::vector<std::pair<std::string, std::string>> variables;
    for (const auto& [name, folder] : {std::pair{"TMPDIR", "tmp"}, {"XDG_RUNTIME_DIR", "run"}, {"XDG_CACHE_HOME", "cache"}}) {
        const std::filesystem::path path = dir / folder;
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        variables.emplace_back(name, path.string());
    }
    return variables;
}

// Runs `args` in `dir`, with `input` on standard input and its own folders there; no shell, so
// a path holding any character goes through as it is.
inline Finished runProgram(const std::vector<std::string>& args, const std::string& input,
                           const std::filesystem::path& dir) {
    std::ofstream(dir / "stdin.txt") << input;
    const auto folders = ownFolders(dir);
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open((dir / "stdin.txt").c_str(), O_RDONLY);
        const int out = open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (int fd = 3; fd < 256; ++fd) close(fd);
        for (const auto& [name, value] : folders) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) status = -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "stdout.txt"),
            readFile(dir / "stderr.txt")};
}

// A program started in the background; the destructor ends it if the test has not.
class Background {
public:
    // `env`: variables to set, or to unset where the value is empty. Output goes to `log`,
    // standard output to `outFd` instead when one is given; the program's own folders are made
    // beside `log`.
    Background(const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::optional<std::string>>>& env,
               const std::filesystem::path& log, int keepFd = -1, int outFd = -1) {
        const auto folders = ownFolders(log.parent_path());
        pid_ = fork();
        if (pid_ == 0) {
            for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
                ::signal(signal, SIG_DFL);  // as a program started from a terminal has them
            const rlimit noCore{0, 0};  // a SIGQUIT the test sends leaves no core file about
            setrlimit(RLIMIT_CORE, &noCore);
            for (const auto& [name, value] : folders) setenv(name.c_str(), value.c_str(), 1);
            for (const auto& [name, value] : env)
                value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
            FILE* out = std::fopen(log.c_str(), "w");
            if (out) {
                dup2(fileno(out), 1);
                dup2(fileno(out), 2);
            }
            if (outFd >= 0) dup2(outFd, 1);
            for (int fd = 3; fd < 256; ++fd)
                if (fd != keepFd) close(fd);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Background() { stop(); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool running() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = -1;  // ended: reaped here
        return pid_ > 0;
    }

    void sendSignal(int number) {
        if (pid_ > 0) kill(pid_, number);
    }

    // The wait status once the program has ended, or nothing if it is still running at `timeout`.
    std::optional<int> waitStatus(std::chrono::milliseconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

}  // namespace runner::test
