// kelvora-test-child: what a test needs done in a process of its own, started fresh through the
// suite's launcher instead of in a forked copy of the test. It runs no test framework code, so
// a crash, an abort or an exception in it is seen by the test as how its child ended.
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/system/replace_file.h"
#include "shell/progress_file.h"
#include "tests/launch.h"

namespace {

namespace fs = std::filesystem;

// Applies the options to its own process one after another, then runs one command under the
// restrictions they leave. run parses the options and hands the remaining words to runCommand,
// which picks the command. Commands that a test must wait for print a line through say once they
// are set up, and the test ends them by closing standard input or by killing them. Errors in usage
// or set-up go through leave with a status of their own, and exceptions are turned into a status
// in main, so the test can tell the causes apart.
constexpr int notWritten = 1, badUsage = 2, threw = 70, cannotExec = 127;

constexpr const char* usage = R"(usage: kelvora-test-child [OPTION]... COMMAND [ARG]...
Does what a test needs done in a process of its own: the options set the process up, in their
order, then the command runs.

Options:
  --as-player              no new privileges, and no CAP_DAC_OVERRIDE or CAP_DAC_READ_SEARCH,
                           so that file modes bite as they do for a player; root's uid is kept
  --as-third-user          as --as-player, and no CAP_FOWNER or CAP_CHOWN either
  --uid N                  uid and gid N, with no supplementary groups
  --file-size-limit BYTES  a file-size limit of BYTES, with SIGXFSZ ignored
  --no-core                no core file however it ends
  --full-disk FOLDER OLD   in a mount namespace of its own: a 64 KiB tmpfs at FOLDER holding
                           Level.data (OLD) and a filler that takes every block left; after the
                           command it waits for the end of its standard input, so that the test
                           can judge FOLDER through /proc/PID/root first

Commands:
  exec PROGRAM [ARG]...     runs PROGRAM, looked up in PATH, in its place
  save FILE NUMBER [TIMES]  saves NUMBER in FILE, TIMES times (once), saying each outcome and
                            why: "written", "failed: File too large"
  save-rising FILE FIRST    says "ready", then saves FIRST, FIRST+1, ... in FILE until killed
  create-forever DIR        a headless engine over DIR: removes Level.data, says "ready", then
                            reads or creates Level.data and removes it again, until killed
  read DIR                  a headless engine over DIR: says "ready", then reads or creates
                            Level.data and says what it holds
  lock-new-files FOLDER     says "watching" once it watches FOLDER, then opens and locks
                            (LOCK_EX|LOCK_NB) every new file in it that it can, holding them,
                            and says "locked NAME" for each it locked; at the end of its
                            standard input says "opened N, locked M"

Exit status: 0 all went well, 1 a save was not written, 2 a bad usage, 70 an uncaught
exception, 77 an option that cannot be applied here (one line on stderr says why), 127 a
PROGRAM that cannot be run.
)";

// Straight to the descriptor: the test may be reading it line by line as it comes.
void say(const std::string& line) {
    // Text and newline go out together, so a reader normally gets whole lines; the loop finishes a
    // write that was cut short and repeats one that a signal interrupted.
    const std::string text = line + "\n";
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(1, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// std::exit doesn't unwind the stack: destructors of the callers' locals don't run, and the catch
// in main is not reached.
[[noreturn]] void leave(int code, const std::string& why) {
    std::fprintf(stderr, "kelvora-test-child: %s\n", why.c_str());
    std::exit(code);
}

// Reads errno, so call it straight after the call that failed, before another one can overwrite
// it.
std::string failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// from_chars takes no sign and no leading blank for an unsigned type, and reports overflow.
// Comparing `stop` with the end refuses trailing text: "12k" stops at the k and is a bad usage,
// not 12.
std::uint64_t number(const std::string& text, const std::string& of) {
    std::uint64_t n = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, n);
    if (text.empty() || error != std::errc() || stop != end) {
        leave(badUsage, of + " takes a whole number, got '" + text + "'");
    }
    return n;
}

// No program it runs gets them back: no new privileges, and out of the bounding set where that
// is allowed.
void dropCapabilities(std::initializer_list<int> capabilities) {
    // Set before the check for root, so that other users get it too. It can't be undone and passes
    // to every program run later.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) leave(suite::cannotSetUp, failure("no_new_privs"));
    if (::geteuid() != 0) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the capability call uses two 32-bit words for each set, hence an array. The
    // current sets are read first so that the capabilities not named here stay as they are.
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) leave(suite::cannotSetUp, failure("capget"));
    for (int capability : capabilities) {
        (void)::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);  // needs CAP_SETPCAP; no_new_privs holds anyway
        // The number picks the word and the bit in it: CAP_FOWNER is 3, so word 0 with mask 8; a
        // number from 32 up lands in word 1.
        const unsigned bit = 1u << (capability % 32);
        data[capability / 32].effective &= ~bit;
        data[capability / 32].permitted &= ~bit;
        data[capability / 32].inheritable &= ~bit;
    }
    if (::syscall(SYS_capset, &header, data) != 0) leave(suite::cannotSetUp, failure("capset"));
}

void becomeUser(uid_t uid) {
    // The order matters: groups, then gid, then uid, because leaving uid 0 takes away the right to
    // change the others. Setting the real, effective and saved ids together leaves no old id to
    // switch back to.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0) {
        leave(suite::cannotSetUp, failure(("cannot become uid " + std::to_string(uid)).c_str()));
    }
}

// Sets the soft and the hard limit alike, so that without privilege neither this process nor a
// program it runs can raise it again.
void limit(int resource, rlim_t most, const char* what) {
    const rlimit limit{most, most};
    if (::setrlimit(resource, &limit) != 0) leave(suite::cannotSetUp, failure(what));
}

// A tmpfs at `folder` with no block left once Level.data holds `old`, seen by this process alone.
void fillSmallDisk(const fs::path& folder, const std::string& old) {
    if (::unshare(CLONE_NEWNS) != 0) leave(suite::cannotSetUp, failure("no mount namespace"));
    // Marking every mount private comes first; otherwise, where the root mount is shared, the new
    // tmpfs would spread to the namespace the process came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("kelvora-small", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
        leave(suite::cannotSetUp, failure("no tmpfs"));
    }
    // Written before the filler, while there is still room for it.
    if (!(std::ofstream(folder / "Level.data", std::ios::binary) << old)) {
        throw std::runtime_error("cannot write Level.data");
    }
    // With 4 KiB pages, the 64 KiB hold 16 blocks; a short Level.data takes one of them, so the
    // filler gets 15 at the most.
    const int filler = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    // Saved at once, since close may change errno.
    const int error = errno;
    ::close(filler);
    // Just ENOSPC proves that the disk is full. An earlier --file-size-limit below the free space,
    // for example, would stop the filler with EFBIG and blocks left over.
    if (error != ENOSPC) throw std::runtime_error(std::string("the filler stopped with ") + std::strerror(error));
}

// Whatever arrives is thrown away; the end of input is the signal. An interrupted read is tried
// again, and any other error ends the wait too.
void waitForEndOfInput() {
    char buffer[256];
    for (ssize_t n; (n = ::read(0, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno != EINTR) return;
    }
}

// The engine's documents folder is `documents`, as the game's is its user folder.
std::unique_ptr<engine::App> startEngine(const fs::path& documents) {
    engine::AppConfig config;
    config.headless = true;
    config.assetDir = KELVORA_ASSET_DIR;
    config.documentsDir = documents;
    return std::make_unique<engine::App>(config);
}

std::string said(const engine::FileWrite& result) {
    // Indexed by the outcome's value, so the words must stay in the order of the enumerators of
    // engine::FileWrite.
    static constexpr const char* outcomes[] = {"written", "kept", "failed", "found"};
    return std::string(outcomes[result.outcome]) + (result.why.empty() ? "" : ": " + result.why);
}

// A failed save doesn't stop the rest: all the attempts are made and reported, and a single one
// not written makes the status 1. With `times` 0 nothing is saved or said and the status is 0.
int save(const fs::path& file, std::uint64_t number, std::uint64_t times) {
    bool all = true;
    for (std::uint64_t i = 0; i < times; ++i) {
        const engine::FileWrite result = engine::replaceFile(file, number);
        say(said(result));
        all = all && result.outcome == engine::FileWrite::written;
    }
    return all ? 0 : notWritten;
}

// Waits on the folder's events and on standard input together. The locks belong to open
// descriptors that are never closed here, so they last until the process ends.
int lockNewFiles(const fs::path& folder) {
    const int at = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int events = ::inotify_init1(IN_CLOEXEC);
    if (at < 0 || events < 0 || ::inotify_add_watch(events, folder.c_str(), IN_CREATE) < 0) {
        leave(suite::cannotSetUp, failure("cannot watch the folder"));
    }
    // Said only after the watch is in place, so a file created once the test has read this line is
    // reported.
    say("watching");
    int opened = 0, locked = 0;
    // The kernel fills this with inotify_event records that are read in place through a cast, so
    // the buffer needs their alignment.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd waits[] = {{events, POLLIN, 0}, {0, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(failure("poll"));
        }
        // Input that does arrive is ignored; its end, or an error, leaves the loop.
        if (waits[1].revents) {
            char ignored[256];
            if (::read(0, ignored, sizeof ignored) <= 0) break;
        }
        // The events descriptor is a blocking one: reading it with nothing pending would hang and
        // miss the end of input.
        if (!waits[0].revents) continue;
        const ssize_t n = ::read(events, buffer, sizeof buffer);
        for (ssize_t i = 0; i < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + i);
            if (event->len > 0) {
                // The file may be gone again or unreadable by now; then it is passed over and not
                // counted. O_NONBLOCK keeps the open from waiting on a FIFO that has no writer.
                const int fd = ::openat(at, event->name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // held until the end
                if (fd >= 0) {
                    ++opened;
                    // LOCK_NB gives up at once when somebody else holds the lock; such a file
                    // counts as opened but not as locked.
                    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                        ++locked;
                        say(std::string("locked ") + event->name);
                    }
                }
            }
            // Records differ in length, and `len` includes the padding after the name. For
            // "Level.data" it is 16, and the fixed part is 16 too, so the next record starts 32
            // bytes on.
            i += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    say("opened " + std::to_string(opened) + ", locked " + std::to_string(locked));
    return 0;
}

int runCommand(const std::vector<std::string>& words, bool holding) {
    const std::string& command = words.front();
    const std::size_t args = words.size() - 1;
    auto needs = [&](std::size_t least, std::size_t most) {
        if (args < least || args > most) leave(badUsage, command + ": wrong number of arguments\n" + usage);
    };
    if (command == "exec") {
        // The largest size_t stands for no upper bound.
        needs(1, static_cast<std::size_t>(-1));
        // exec replaces this process, so the wait that keeps the full disk in being could never
        // happen.
        if (holding) leave(badUsage, "exec leaves nothing to wait after it, as --full-disk does");
        std::vector<char*> argv;
        // execvp wants non-const pointers. They point into `words`, which stays unchanged until
        // the call, and the list must end with a null pointer.
        for (std::size_t i = 1; i < words.size(); ++i) argv.push_back(const_cast<char*>(words[i].c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        // Reached only when execvp failed, as it doesn't return otherwise.
        leave(cannotExec, failure(("cannot run " + words[1]).c_str()));
    }
    if (command == "save") {
        needs(2, 3);
        return save(words[1], number(words[2], "NUMBER"), args == 3 ? number(words[3], "TIMES") : 1);
    }
    if (command == "save-rising") {
        needs(2, 2);
        say("ready");
        // No end condition and no report of outcomes: it runs until killed, which can thus fall at
        // any point of a save. The rising numbers let the file tell which save it holds.
        for (std::uint64_t next = number(words[2], "FIRST");; ++next) engine::replaceFile(words[1], next);
    }
    if (command == "create-forever") {
        needs(1, 1);
        const auto app = startEngine(words[1]);
        const fs::path file = fs::path(words[1]) / shell::progressFileName;
        fs::remove(file);  // from here on it is missing or holds "0"
        say("ready");
        for (;;) {
            shell::readOrCreateFile(shell::progressFileName);
            fs::remove(file);
        }
    }
    if (command == "read") {
        needs(1, 1);
        const auto app = startEngine(words[1]);
        // Comes after the engine has started and before the file is touched, so the test can tell
        // the two stages apart.
        say("ready");
        say(shell::readOrCreateFile(shell::progressFileName));
        return 0;
    }
    if (command == "lock-new-files") {
        needs(1, 1);
        return lockNewFiles(words[1]);
    }
    leave(badUsage, "unknown command " + command + "\n" + usage);
}

int run(const std::vector<std::string>& args) {
    std::size_t at = 0;
    bool holding = false;
    // Stops at the first word without "--", which is the command; words after it belong to the
    // command even if they begin with dashes, as in "exec ls --all".
    for (; at < args.size() && args[at].starts_with("--"); ++at) {
        const std::string& option = args[at];
        // Moves `at` on to the option's value, so the loop's own step then goes past both.
        // `option` still refers to the option's word, because `args` doesn't change.
        auto value = [&]() -> const std::string& {
            if (++at >= args.size()) leave(badUsage, option + " takes a value");
            return args[at];
        };
        if (option == "--help") {
            std::fputs(usage, stdout);
            return 0;
        } else if (option == "--as-player") {
            dropCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});
        } else if (option == "--as-third-user") {
            dropCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER, CAP_CHOWN});
        } else if (option == "--uid") {
            becomeUser(static_cast<uid_t>(number(value(), option)));
        } else if (option == "--file-size-limit") {
            ::signal(SIGXFSZ, SIG_IGN);
            // With SIGXFSZ ignored, a write beyond the limit fails with EFBIG instead of killing
            // the process, so a save can report it.
            limit(RLIMIT_FSIZE, number(value(), option), "no file-size limit");
        } else if (option == "--no-core") {
            limit(RLIMIT_CORE, 0, "no core limit");
        } else if (option == "--full-disk") {
            // Taken in a statement of its own because value() moves through the arguments: two
            // calls in one argument list could run in either order and swap FOLDER and OLD.
            const fs::path folder = value();
            fillSmallDisk(folder, value());
            holding = true;
        } else {
            leave(badUsage, "unknown option " + option + "\n" + usage);
        }
    }
    if (at == args.size()) leave(badUsage, std::string("no command\n") + usage);
    const int code = runCommand({args.begin() + static_cast<std::ptrdiff_t>(at), args.end()}, holding);
    // The tmpfs lives only as long as a process in its namespace, so the process stays until the
    // test closes its input. The command's status is already fixed by then; a command that throws
    // or calls leave skips the wait.
    if (holding) waitForEndOfInput();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run({argv + 1, argv + argc});
    } catch (const std::exception& e) {
        // Turns the exception into status 70 with its message, so the test sees an ordinary exit
        // and not an abort.
        std::fprintf(stderr, "kelvora-test-child: uncaught exception: %s\n", e.what());
        return threw;
    }
}
