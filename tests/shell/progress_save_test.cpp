// Saves of the progress file that do not end as they should: a win's save killed after each of
// its steps, saves killed at random moments, and two games saving at once, beside the file and
// in place (where the folder takes no new file).
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/app.h"
#include "engine/system/replace_file.h"
#include "shell/progress_file.h"
#include "tests/runner/run_program.h"
#include "tests/shell/player_rights.h"
#include "tests/shell/shell_fixture.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using runner::test::entries;
using runner::test::readFile;

// The new files a save makes beside Level.data before it renames one over it.
bool isSavesNewFile(const std::string& name) {
    static const std::regex pattern{R"(Level\.data\.[0-9]+-[0-9a-f]{8}\.tmp)"};
    return std::regex_match(name, pattern);
}

// Where the save is made: beside the file in a folder that takes new files, or in the file
// itself in one that does not (a player's folder of mode 0555 holding a file of theirs).
struct Mode {
    const char* name;
    bool inPlace;
};
constexpr Mode modes[] = {{"beside", false}, {"in place", true}};

// A game's folder holding `old` as Level.data, and the folder opened up again to be cleared.
class SaveFolder {
public:
    SaveFolder(const fs::path& path, const std::string& old, bool inPlace) : path_(path) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        std::ofstream(file(), std::ios::binary) << old;
        if (inPlace) fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
    }
    ~SaveFolder() { fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add); }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    fs::path file() const { return path_ / "Level.data"; }

private:
    fs::path path_;
};

// The step-killer as the loader takes it. LD_PRELOAD is split at spaces and colons, so a module
// whose path holds more than plain name characters is linked from a fresh folder whose path
// holds none, under TMPDIR, /tmp or /dev/shm. `path` is empty where there is no such folder,
// and `why` says so.
struct StepStop {
    std::string path, why;
    fs::path folder;  // the link's, removed at the end of the run
    pid_t maker = ::getpid();
    ~StepStop() {
        if (!folder.empty() && ::getpid() == maker) fs::remove_all(folder);
    }
};

bool loaderTakes(const std::string& path) { return std::regex_match(path, std::regex("[A-Za-z0-9/._+-]+")); }

const StepStop& stepStop() {
    static const StepStop made = [] {
        StepStop s;
        const fs::path module = KELVORA_SAVE_STEP_STOP;
        if (loaderTakes(module.string())) {
            s.path = module.string();
            return s;
        }
        for (const fs::path& base : {fs::temp_directory_path(), fs::path("/tmp"), fs::path("/dev/shm")}) {
            std::string folder = (base / "kelvora-preload-XXXXXX").string();
            if (!loaderTakes(folder) || !::mkdtemp(folder.data())) continue;
            std::error_code failed;
            fs::create_symlink(module, folder / module.filename(), failed);
            if (failed) {
                fs::remove_all(folder, failed);
                continue;
            }
            s.folder = folder;
            s.path = (s.folder / module.filename()).string();
            return s;
        }
        s.why = "LD_PRELOAD can't take " + module.string() +
                " (it splits at spaces and colons), and no folder for a link to it could be made under "
                "TMPDIR, /tmp or /dev/shm";
        return s;
    }();
    return made;
}

// Level `level` won (level 5 saves 6, level 9 saves 10), with the save's steps logged to `log`
// and the game killed after step `stopAfter` (0: not killed); `env` goes to the game too.
std::optional<int> winLevel(int level, const fs::path& data, const fs::path& log, int stopAfter, bool asPlayer,
                            const fs::path& dir, std::vector<std::string> env = {}) {
    char script[32];
    std::snprintf(script, sizeof script, "/level%02d.txt", level);
    env.insert(env.end(), {"LD_PRELOAD=" + stepStop().path, "KELVORA_STEP_LOG=" + log.string(),
                           "KELVORA_STOP_AFTER=" + std::to_string(stopAfter),
                           "ASAN_OPTIONS=verify_asan_link_order=0"});  // a sanitized build still runs it
    return spawn({KELVORA_RUN, "--seed", "2", "--data-dir", data.string(), "--start", "Game" + std::to_string(level),
                  "--level", std::to_string(level), KELVORA_PLAY_SCRIPTS + std::string(script)},
                 "", env, asPlayer, dir);
}

std::size_t lineCount(const fs::path& file) {
    const std::string text = readFile(file);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ProgressSave, AWinKilledAfterAnyStepOfItsSaveLeavesTheOldNumberOrTheNew) {
    TestFolder folder;
    if (const std::string why = whyModesCannotBite(folder.path); !why.empty()) GTEST_SKIP() << why;
    if (stepStop().path.empty()) GTEST_SKIP() << stepStop().why;
    const fs::path data = folder.path / "data", log = folder.path / "steps.log";
    struct Old {
        const char* text;
        int level;                      // won, which saves the next
        const char *beside, *inPlace;   // what the save leaves: in place, as long as the old text
    };
    for (const Mode& mode : modes) {
        for (const Old old : {Old{"30", 5, "6", "06"}, Old{"007", 5, "6", "006"}, Old{"+5", 5, "6", "06"},
                              Old{"9", 9, "10", "10"}}) {
            SCOPED_TRACE(std::string(mode.name) + ", old \"" + old.text + "\"");
            const std::string saved = mode.inPlace ? old.inPlace : old.beside;
            auto win = [&](const fs::path& stepLog, int stopAfter) {
                return winLevel(old.level, data, stepLog, stopAfter, mode.inPlace, folder.path);
            };
            fs::remove(log);
            {
                const SaveFolder saving(data, old.text, mode.inPlace);
                const std::optional<int> won = win(log, 0);
                ASSERT_TRUE(won && WIFEXITED(*won) && WEXITSTATUS(*won) == 0) << readFile(folder.path / "stderr.txt");
                ASSERT_NE(readFile(folder.path / "stdout.txt")
                              .find("CURRENT_LEVEL after saving: " + std::to_string(old.level + 1) + "\n"),
                          std::string::npos);
                EXPECT_EQ(readFile(saving.file()), saved);
            }
            const std::size_t steps = lineCount(log);
            ASSERT_GT(steps, 0u) << "no step of the save was seen";
            // The new file's mode goes to the disk with its number: set before the flush.
            if (!mode.inPlace) {
                EXPECT_LT(readFile(log).find("fchmod"), readFile(log).find("fsync")) << readFile(log);
            }
            for (std::size_t step = 1; step <= steps; ++step) {
                SCOPED_TRACE("killed after step " + std::to_string(step));
                const SaveFolder saving(data, old.text, mode.inPlace);
                const std::optional<int> killed = win(folder.path / "ignored.log", static_cast<int>(step));
                ASSERT_TRUE(killed && WIFSIGNALED(*killed) && WTERMSIG(*killed) == SIGKILL);
                const std::string text = readFile(saving.file());
                // Growing in place, the old number with blanks after it.
                const bool oldNumber = text == old.text || (mode.inPlace && text == old.text + std::string(" "));
                EXPECT_TRUE(oldNumber || text == saved) << '"' << text << '"';
                std::set<std::string> left = entries(data);
                EXPECT_EQ(left.erase("Level.data"), 1u);
                EXPECT_LE(left.size(), 1u);  // the killed save's own new file at most
                for (const std::string& name : left) EXPECT_TRUE(isSavesNewFile(name)) << name;
            }
            // What the kills left is gone once a save is done.
            const SaveFolder saving(data, old.text, mode.inPlace);
            for (int kill = 0; kill < 3; ++kill) win(folder.path / "ignored.log", 2);
            ASSERT_EQ(win(folder.path / "ignored.log", 0), 0);
            EXPECT_EQ(entries(data), std::set<std::string>{"Level.data"});
        }
    }
}

TEST(ProgressSave, WhereNothingCanBeLockedAWinIsSavedAndAFirstRunMakesTheFile) {
    TestFolder folder;
    if (stepStop().path.empty()) GTEST_SKIP() << stepStop().why;
    if (const std::string why = whyModesCannotBite(folder.path); !why.empty()) GTEST_SKIP() << why;
    const fs::path data = folder.path / "data";
    for (const char* error : {"ENOLCK", "EOPNOTSUPP", "ENOSYS"}) {
        const std::vector<std::string> noLocks{std::string("KELVORA_NO_LOCKS=") + error};
        for (const Mode& mode : modes) {
            SCOPED_TRACE(std::string(error) + ", " + mode.name);
            const SaveFolder saving(data, "30", mode.inPlace);
            EXPECT_EQ(winLevel(5, data, folder.path / "steps.log", 0, mode.inPlace, folder.path, noLocks), 0)
                << readFile(folder.path / "stderr.txt");
            EXPECT_EQ(readFile(saving.file()), mode.inPlace ? "06" : "6");
            EXPECT_EQ(readFile(folder.path / "stderr.txt"), "");
        }
        SCOPED_TRACE(std::string(error) + ", the first run");
        fs::remove_all(data);
        std::vector<std::string> env = noLocks;
        env.push_back("LD_PRELOAD=" + stepStop().path);
        env.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
        EXPECT_EQ(spawn({KELVORA_RUN, "--data-dir", data.string(), "-"}, "2500 quit\n", env, false, folder.path), 0)
            << readFile(folder.path / "stderr.txt");
        EXPECT_EQ(readFile(data / "Level.data"), "0");
        EXPECT_EQ(readFile(folder.path / "stderr.txt"), "");
    }
}

// The menu of a first run finds no file and makes one holding "0", slowly; meanwhile another
// game saves a win.
TEST(ProgressSave, AFirstRunsNewFileDoesNotReplaceAWinSavedMeanwhile) {
    TestFolder folder;
    if (stepStop().path.empty()) GTEST_SKIP() << stepStop().why;
    const fs::path data = folder.path / "data", log = folder.path / "steps.log", file = data / "Level.data";
    fs::create_directories(data);
    const std::optional<int> status = [&] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::_exit(spawn({KELVORA_RUN, "--data-dir", data.string(), "-"}, "2500 quit\n",
                          {"LD_PRELOAD=" + stepStop().path, "KELVORA_STEP_LOG=" + log.string(),
                           "KELVORA_STEP_US=200000", "ASAN_OPTIONS=verify_asan_link_order=0"},
                          false, folder.path) == 0
                        ? 0
                        : 1);
        }
        // Its first step is the making of its new file; the rest, slowed, are still to come.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (lineCount(log) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(engine::replaceFile(file, 6).outcome, engine::FileWrite::written);
        int waited = 0;
        ::waitpid(pid, &waited, 0);
        return std::optional<int>(waited);
    }();
    EXPECT_EQ(status, 0) << readFile(folder.path / "stderr.txt");
    EXPECT_EQ(readFile(file), "6");
    EXPECT_EQ(entries(data), std::set<std::string>{"Level.data"});
}

// In a child as `uid`: watches `folder` and opens and locks every new file that appears in it,
// holding them all, until `stop` is readable; then says how many it could open.
std::string lockEveryNewFile(const fs::path& folder, uid_t uid, int ready, int stop) {
    const int at = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Through the open folder: the path to it may lead through folders closed to that user.
    const std::string watched = "/proc/self/fd/" + std::to_string(at);
    if (at < 0 || ::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0) {
        return std::string("skip: cannot become uid ") + std::to_string(uid) + ": " + std::strerror(errno);
    }
    const int events = ::inotify_init1(IN_CLOEXEC);
    if (events < 0 || ::inotify_add_watch(events, watched.c_str(), IN_CREATE) < 0) {
        return std::string("skip: cannot watch the folder: ") + std::strerror(errno);
    }
    (void)!::write(ready, "r", 1);
    int opened = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd waits[] = {{events, POLLIN, 0}, {stop, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR) break;
        if (waits[1].revents) break;
        const ssize_t n = ::read(events, buffer, sizeof buffer);
        for (ssize_t i = 0; i < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + i);
            if (event->len > 0) {
                const int fd = ::openat(at, event->name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0 && ++opened > 0) (void)::flock(fd, LOCK_EX | LOCK_NB);  // held until the end
            }
            i += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return "opened " + std::to_string(opened);
}

// The player's file, readable by all, saved by a game run by root, each step of it slowed; a
// program of the player's locks every new file beside it that it can open.
TEST(ProgressSave, AProgramThatLocksTheSavesNewFileDoesNotHoldItUp) {
    if (stepStop().path.empty()) GTEST_SKIP() << stepStop().why;
    if (::geteuid() != 0) GTEST_SKIP() << "the watcher is another user, which only root can start";
    constexpr uid_t player = 65534;
    TestFolder folder;
    const fs::path data = folder.path / "data";
    const SaveFolder saving(data, "30", false);
    if (::chown(saving.file().c_str(), player, player) != 0) GTEST_SKIP() << "root may not give a file away here";
    ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(saving.file().c_str(), 0644), 0);
    int ready[2], stop[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(stop), 0);
    std::string watcherSaid;
    std::thread watcher([&] {
        watcherSaid = whatAChildSays([&] {
            ::close(ready[0]);
            ::close(stop[1]);  // or the watcher would never see the end of it
            return lockEveryNewFile(data, player, ready[1], stop[0]);
        });
        ::close(ready[1]);  // a watcher that never got ready
    });
    char yes = 0;
    const bool watching = ::read(ready[0], &yes, 1) == 1;
    const std::optional<int> won =
        watching ? winLevel(5, data, folder.path / "steps.log", 0, false, folder.path, {"KELVORA_STEP_US=50000"})
                 : std::optional<int>(0);
    ::close(stop[1]);
    watcher.join();
    ::close(ready[0]);
    ::close(stop[0]);
    if (watcherSaid.starts_with("skip: ")) GTEST_SKIP() << watcherSaid.substr(6);
    ASSERT_TRUE(won.has_value()) << "the save was held up; the watcher " << watcherSaid;
    EXPECT_EQ(*won, 0) << readFile(folder.path / "stderr.txt");
    EXPECT_EQ(readFile(saving.file()), "6");
    struct stat st {};
    ASSERT_EQ(::stat(saving.file().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, player);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A headless engine over `documents`, for a child's reads and saves; the child's until it ends.
void startEngineFor(const fs::path& documents) {
    engine::AppConfig config;
    config.headless = true;
    config.assetDir = KELVORA_ASSET_DIR;
    config.documentsDir = documents;
    new engine::App(config);
}

// A save in place holds the file while it writes; the menu's read waits for it.
TEST(ProgressSave, TheMenuReadsTheNumberAfterASaveInPlaceNotDuringIt) {
    TestFolder folder;
    const fs::path file = folder.path / "Level.data";
    std::ofstream(file) << "5";
    const int saving = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(saving, LOCK_EX), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::thread writer([&] {
        char yes = 0;
        if (::read(ready[0], &yes, 1) != 1) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // well inside the reader's patience
        (void)!::pwrite(saving, "7", 1, 0);
        ::flock(saving, LOCK_UN);  // the child has the descriptor too
    });
    const std::string read = whatAChildSays([&] {
        startEngineFor(folder.path);
        (void)!::write(ready[1], "r", 1);
        return readOrCreateFile("Level.data");
    });
    ::close(ready[1]);
    writer.join();
    ::close(ready[0]);
    ::close(saving);
    EXPECT_EQ(read, "7");
}

// A child that runs `prepare`, says so, and then runs `step` until it is killed.
pid_t startLooping(const std::function<void()>& prepare, const std::function<void()>& step) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        prepare();
        const char yes = 1;
        if (::write(ready[1], &yes, 1) != 1) ::_exit(1);
        for (;;) step();
    }
    ::close(ready[1]);
    char yes = 0;
    if (::read(ready[0], &yes, 1) != 1) ADD_FAILURE() << "the child did not start";
    ::close(ready[0]);
    return pid;
}

// A few dozen by default; KELVORA_KILLS=200 for a run by hand.
int killCount() {
    const char* asked = std::getenv("KELVORA_KILLS");
    return asked ? std::atoi(asked) : 40;
}

TEST(ProgressSave, SavesKilledAtRandomMomentsLeaveWhatWasWrittenAndNothingBeside) {
    TestFolder folder;
    const fs::path file = folder.path / "Level.data";
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> wait{0, 3000};  // microseconds: some steps of the loop
    long last = 0;  // the highest number seen in the file so far
    long next = 0;  // in the child: the next number to save
    struct Case {
        const char* what;
        std::function<void()> prepare, step;
        std::function<void(const std::string&)> check;  // the file's text, after a kill
    };
    const Case cases[] = {
        {"saves of a rising number",
         [&] { next = last + 1; },
         [&] { engine::replaceFile(file, static_cast<std::uint64_t>(next++)); },
         [&](const std::string& text) {
             ASSERT_TRUE(std::regex_match(text, std::regex("[1-9][0-9]*"))) << '"' << text << '"';
             EXPECT_GE(std::stol(text), last);
             last = std::stol(text);
         }},
        {"the first run's creation",
         [&] {
             startEngineFor(folder.path);
             fs::remove(file);         // from here on the file is missing or holds "0"
         },
         [&] {
             readOrCreateFile("Level.data");
             fs::remove(file);
         },
         [&](const std::string& text) {
             if (fs::exists(file)) {
                 EXPECT_EQ(text, "0");
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file) << "1";
        for (int kill = 0; kill < killCount() && !::testing::Test::HasFailure(); ++kill) {
            const pid_t child = startLooping(c.prepare, c.step);
            ASSERT_GT(child, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            c.check(fs::exists(file) ? readFile(file) : "");
            std::set<std::string> left = entries(folder.path);
            left.erase("Level.data");
            EXPECT_LE(left.size(), 1u);  // the killed save's own new file at most
            for (const std::string& name : left) EXPECT_TRUE(isSavesNewFile(name)) << name;
        }
        EXPECT_EQ(engine::replaceFile(file, 3).outcome, engine::FileWrite::written);
        EXPECT_EQ(entries(folder.path), std::set<std::string>{"Level.data"});
    }
}

// The file's text, read under the shared lock that the menu's read takes: a read without it
// may see half of a write in place, as reads and writes of a file's bytes are not atomic.
std::string readAsTheMenuDoes(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "(cannot open it)";
    engine::lockForReading(fd);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

TEST(ProgressSave, TwoGamesSavingAtOnceNeverMixTheirNumbers) {
    TestFolder folder;
    if (const std::string why = whyModesCannotBite(folder.path); !why.empty()) GTEST_SKIP() << why;
    const fs::path data = folder.path / "data";
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const SaveFolder saving(data, "10", mode.inPlace);
        auto saver = [&](std::uint64_t number) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                if (mode.inPlace && !dropPermissionOverrides().empty()) ::_exit(126);
                bool all = true;
                for (int i = 0; i < 300; ++i) {
                    all = engine::replaceFile(saving.file(), number).outcome == engine::FileWrite::written && all;
                }
                ::_exit(all ? 0 : 1);
            }
            return pid;
        };
        // Of two lengths: a save in place that did not wait for the other would pad to a
        // length that is no longer the file's.
        const pid_t savers[] = {saver(100), saver(6)};
        std::set<std::string> read;
        int running = 2, status = 0;
        while (running > 0) {
            read.insert(readAsTheMenuDoes(saving.file()));
            for (pid_t pid : savers) {
                if (::waitpid(pid, &status, WNOHANG) == pid) {
                    --running;
                    EXPECT_EQ(status, 0) << "a save failed";
                }
            }
        }
        read.insert(readAsTheMenuDoes(saving.file()));
        // Whichever came last: the order is the system's. In place, the file keeps the length
        // it grew to.
        const std::set<std::string> allowed =
            mode.inPlace ? std::set<std::string>{"10", "100", "06", "006"} : std::set<std::string>{"10", "100", "6"};
        for (const std::string& text : read) EXPECT_TRUE(allowed.contains(text)) << '"' << text << '"';
        EXPECT_EQ(entries(data), std::set<std::string>{"Level.data"});
    }
}

}  // namespace
}  // namespace shell::test
