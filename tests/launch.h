#pragma once
// Every program a test starts goes through here. Its arguments, environment and streams are
// made whole before it starts and it is started by posix_spawn, so no code of the test's runs
// in a copy of the test between fork and exec, whatever other threads of the test are doing.
// It holds no descriptor of the test's but those handed over, and the test learns how it ended.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace suite {

// How long a child may run before it is killed, where a test says nothing else.
inline constexpr std::chrono::milliseconds defaultPatience = std::chrono::seconds(60);

// kelvora-test-child's exit code for an option it cannot apply here (no mount namespace, no
// other uid): one line on its stderr says why, for the test to skip with.
inline constexpr int cannotSetUp = 77;

// Environment variables: each set, or unset where it has no value.
using Variables = std::vector<std::pair<std::string, std::optional<std::string>>>;

// What a child is started with.
struct Start {
    // args[0] a path, or a name looked up in the test's PATH ("sh", "Xvfb").
    std::vector<std::string> args{};
    // The test's folder: the child's working folder, where its own TMPDIR, XDG_RUNTIME_DIR and
    // XDG_CACHE_HOME are made (tmp, run, cache) and where its streams' files go.
    std::filesystem::path dir{};
    std::string input{};  // its standard input, from a file in `dir`
    Variables env{};      // applied after its own folders
    // Its streams' files are stdin.txt, stdout.txt and stderr.txt, or NAME.stdin.txt and so on,
    // for children that run at the same time.
    std::string name{};
    bool inputPipe = false;   // standard input from the test instead, until Child::closeInput
    bool outputPipe = false;  // standard output to the test instead, for Child::readLine
    // Descriptors of the test's, each given to the child under the number beside it
    // ({test's, child's}); one of 0 to 2 replaces that stream.
    std::vector<std::pair<int, int>> handOver{};
    std::chrono::milliseconds patience = defaultPatience;  // for run and Child::finish
};

// How a child ended.
struct Ending {
    int status = 0;      // as waitpid gives it
    int startError = 0;  // the errno of a child that never started
    std::optional<std::chrono::milliseconds> killedAfter{};  // killed for outliving its patience

    int exitCode() const;  // -1 where it did not exit
    // "exit 3", "killed by signal 6 (Aborted)", "did not end within 30 s and was killed",
    // "could not start: No such file or directory".
    std::string words() const;
};

// A child running beside the test. One still running when the object goes is ended: SIGTERM,
// then SIGKILL a while after.
class Child {
public:
    explicit Child(const Start& start);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    void signal(int number);  // none once it has ended
    // How it ended, or nothing if it still runs after `patience`.
    std::optional<Ending> wait(std::chrono::milliseconds patience);
    Ending finish();  // waits the start's patience; then it is killed
    Ending stop();    // SIGTERM, and SIGKILL where that does not end it soon

    void closeInput();
    void closeOutput();
    // The next line of its output pipe, without the newline; nothing at its end or after
    // `patience`.
    std::optional<std::string> readLine(std::chrono::milliseconds patience = defaultPatience);

    std::string out() const;  // what its stdout file holds
    std::string err() const;  // what its stderr file holds

private:
    std::filesystem::path file(const char* stream) const;
    Ending reaped(int status);

    std::filesystem::path dir_;
    std::string name_;
    std::chrono::milliseconds patience_;
    pid_t pid_ = -1;
    int pidfd_ = -1;
    int input_ = -1, output_ = -1;  // the test's ends of its pipes
    std::optional<Ending> ending_;
};

// A child run to its end in the foreground: how it ended and what its stdout and stderr held.
struct Finished {
    Ending ending{};
    std::string out{}, err{};
};
Finished run(const Start& start);

// A line from `fd`, as Child::readLine reads it: for a pipe a test hands over.
std::optional<std::string> readLine(int fd, std::chrono::milliseconds patience = defaultPatience);

}  // namespace suite
