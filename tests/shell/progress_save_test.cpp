// Saves of the progress file that do not end as they should: a win's save killed after each of
// its steps, saves killed at random moments, and two games saving at once, beside the file and
// in place (where the folder takes no new file).
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/system/replace_file.h"
#include "tests/files.h"
#include "tests/launch.h"
#include "tests/shell/player_rights.h"
#include "tests/shell/shell_fixture.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using suite::entries;
using suite::readFile;

constexpr const char* killed = "killed by signal 9 (Killed)";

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
    ~StepStop() {
        if (!folder.empty()) fs::remove_all(folder);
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

// The step-killer preloaded, and `more`: a sanitized build still runs it.
suite::Variables withStepStop(suite::Variables more) {
    more.insert(more.end(), {{"LD_PRELOAD", stepStop().path}, {"ASAN_OPTIONS", "verify_asan_link_order=0"}});
    return more;
}

// Level `level` won (level 5 saves 6, level 9 saves 10), as a player would where `asPlayer`,
// with the save's steps logged to `log` and the game killed after step `stopAfter` (0: not
// killed); `env` goes to the game too.
suite::Start aWin(int level, const fs::path& data, const fs::path& log, int stopAfter, bool asPlayer,
                  const fs::path& dir, suite::Variables env = {}) {
    char script[32];
    std::snprintf(script, sizeof script, "/level%02d.txt", level);
    std::vector<std::string> args;
    if (asPlayer) args = {KELVORA_TEST_CHILD, "--as-player", "exec"};
    args.insert(args.end(), {KELVORA_RUN, "--seed", "2", "--data-dir", data.string(), "--start",
                             "Game" + std::to_string(level), "--level", std::to_string(level),
                             KELVORA_PLAY_SCRIPTS + std::string(script)});
    env.insert(env.end(), {{"KELVORA_STEP_LOG", log.string()}, {"KELVORA_STOP_AFTER", std::to_string(stopAfter)}});
    return {.args = args, .dir = dir, .env = withStepStop(env)};
}

// A first run: the menu, finding no file in `data`, makes one; `env` goes to the game too.
suite::Start aFirstRun(const fs::path& data, const fs::path& dir, const suite::Variables& env = {}) {
    return {.args = {KELVORA_RUN, "--data-dir", data.string(), "-"},
            .dir = dir,
            .input = "2500 quit\n",
            .env = withStepStop(env)};
}

suite::Finished winLevel(int level, const fs::path& data, const fs::path& log, int stopAfter, bool asPlayer,
                         const fs::path& dir, suite::Variables env = {}) {
    return suite::run(aWin(level, data, log, stopAfter, asPlayer, dir, std::move(env)));
}

// Whether the child `pid` has stopped, as the step-killer stops it after the step a test asked
// for; false once it has ended or a while has passed.
bool stoppedInTime(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
        const std::size_t name = stat.rfind(')');  // the state follows the program's name
        if (name == std::string::npos || name + 2 >= stat.size() || stat[name + 2] == 'Z') return false;
        if (stat[name + 2] == 'T') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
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
                const suite::Finished won = win(log, 0);
                ASSERT_EQ(won.ending.words(), "exit 0") << won.err;
                ASSERT_NE(won.out.find("CURRENT_LEVEL after saving: " + std::to_string(old.level + 1) + "\n"),
                          std::string::npos);
                EXPECT_EQ(readFile(saving.file()), saved);
            }
            const std::size_t steps = lineCount(log);
            ASSERT_GT(steps, 0u) << "no step of the save was seen";
            // The new file's mode goes to the disk with its number: set before the flush.
            if (!mode.inPlace) {
                const std::string calls = readFile(log);
                EXPECT_NE(calls.find("fsync"), std::string::npos) << calls;
                EXPECT_LT(calls.find("fchmod"), calls.find("fsync")) << calls;
            }
            for (std::size_t step = 1; step <= steps; ++step) {
                SCOPED_TRACE("killed after step " + std::to_string(step));
                const SaveFolder saving(data, old.text, mode.inPlace);
                const suite::Finished cut = win(folder.path / "ignored.log", static_cast<int>(step));
                ASSERT_EQ(cut.ending.words(), killed) << cut.err;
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
            for (int kill = 0; kill < 3; ++kill) EXPECT_EQ(win(folder.path / "ignored.log", 2).ending.words(), killed);
            const suite::Finished won = win(folder.path / "ignored.log", 0);
            ASSERT_EQ(won.ending.words(), "exit 0") << won.err;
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
        const suite::Variables noLocks{{"KELVORA_NO_LOCKS", error}};
        for (const Mode& mode : modes) {
            SCOPED_TRACE(std::string(error) + ", " + mode.name);
            const SaveFolder saving(data, "30", mode.inPlace);
            const suite::Finished won =
                winLevel(5, data, folder.path / "steps.log", 0, mode.inPlace, folder.path, noLocks);
            EXPECT_EQ(won.ending.words(), "exit 0") << won.err;
            EXPECT_EQ(readFile(saving.file()), mode.inPlace ? "06" : "6");
            EXPECT_EQ(won.err, "");
        }
        SCOPED_TRACE(std::string(error) + ", the first run");
        fs::remove_all(data);
        const suite::Finished first = suite::run(aFirstRun(data, folder.path, noLocks));
        EXPECT_EQ(first.ending.words(), "exit 0") << first.err;
        EXPECT_EQ(readFile(data / "Level.data"), "0");
        EXPECT_EQ(first.err, "");
    }
}

// The menu of a first run finds no file and makes one holding "0"; another game saves a win
// after each step of that in turn, while the first run is stopped there. Before the first run
// has placed its file the win stays, and that menu shows it; after, the win replaces the "0".
TEST(ProgressSave, AFirstRunsNewFileDoesNotReplaceAWinSavedMeanwhile) {
    TestFolder folder;
    if (stepStop().path.empty()) GTEST_SKIP() << stepStop().why;
    const fs::path data = folder.path / "data", log = folder.path / "steps.log", file = data / "Level.data";
    auto firstRun = [&](std::size_t pauseAfter) {
        fs::remove_all(data);
        fs::create_directories(data);
        fs::remove(log);
        return suite::Child(aFirstRun(data, folder.path,
                                      {{"KELVORA_STEP_LOG", log.string()},
                                       {"KELVORA_PAUSE_AFTER", std::to_string(pauseAfter)}}));
    };
    std::size_t placed = 0;  // the step that puts its file under the name
    {
        suite::Child alone = firstRun(0);
        ASSERT_EQ(alone.finish().words(), "exit 0") << alone.err();
        std::istringstream steps(readFile(log));
        std::size_t step = 0;
        for (std::string call; std::getline(steps, call) && !placed;) {
            ++step;
            if (call == "renameat2" || call == "link" || call == "rename") placed = step;
        }
        ASSERT_GT(placed, 0u) << readFile(log);
    }
    for (std::size_t step = 1; step <= placed; ++step) {
        SCOPED_TRACE("the win saved after step " + std::to_string(step));
        suite::Child game = firstRun(step);
        ASSERT_TRUE(stoppedInTime(game.pid())) << game.finish().words() << ": " << game.err();
        EXPECT_EQ(engine::replaceFile(file, 6).outcome, engine::FileWrite::written);
        game.signal(SIGCONT);
        EXPECT_EQ(game.finish().words(), "exit 0") << game.err();
        EXPECT_EQ(readFile(file), "6");
        EXPECT_EQ(entries(data), std::set<std::string>{"Level.data"});
        const std::string menu = step < placed ? "6" : "1";
        EXPECT_NE(game.out().find("CURRENT_LEVEL on Menu Screen: " + menu + "\n"), std::string::npos) << game.out();
    }
}

// The same through a link to a missing file, which the first run's menu has the kernel make
// (its first step) and then fills; the win comes in between.
TEST(ProgressSave, AFirstRunThroughALinkToAMissingFileLeavesAWinSavedMeanwhile) {
    TestFolder folder;
    if (stepStop().path.empty()) GTEST_SKIP() << stepStop().why;
    const fs::path data = folder.path / "data", elsewhere = folder.path / "elsewhere", file = elsewhere / "Level.data";
    fs::create_directories(data);
    fs::create_directories(elsewhere);
    fs::create_symlink(file, data / "Level.data");
    suite::Child game(aFirstRun(data, folder.path, {{"KELVORA_PAUSE_AFTER", "1"}}));
    ASSERT_TRUE(stoppedInTime(game.pid())) << game.finish().words() << ": " << game.err();
    EXPECT_EQ(readFile(file), "");  // made by the kernel, not yet filled
    EXPECT_EQ(engine::replaceFile(data / "Level.data", 6).outcome, engine::FileWrite::written);
    game.signal(SIGCONT);
    EXPECT_EQ(game.finish().words(), "exit 0") << game.err();
    EXPECT_EQ(readFile(file), "6");
    EXPECT_TRUE(fs::is_symlink(data / "Level.data"));
    EXPECT_EQ(entries(elsewhere), std::set<std::string>{"Level.data"});
    EXPECT_NE(game.out().find("CURRENT_LEVEL on Menu Screen: 6\n"), std::string::npos) << game.out();
}

// A program of the player's own watches the folder, as an indexer or a backup tool may, and
// opens and locks every new file in it the moment it appears; the save is stopped just after it
// has made its new file, so that the program has that file's lock before the save asks for it.
// The save's new file is its own all the same.
TEST(ProgressSave, AProgramThatLocksEveryNewFileDoesNotHoldTheSaveUp) {
    if (stepStop().path.empty()) GTEST_SKIP() << stepStop().why;
    TestFolder folder;
    const fs::path data = folder.path / "data";
    const SaveFolder saving(data, "30", false);
    suite::Child watcher({.args = {KELVORA_TEST_CHILD, "lock-new-files", data.string()},
                          .dir = folder.path,
                          .name = "watcher",
                          .inputPipe = true,
                          .outputPipe = true});
    ASSERT_EQ(watcher.readLine(), "watching"s) << watcher.finish().words() << ": " << watcher.err();
    // Every step slowed too, so that the program is first to any other new file the save makes.
    suite::Child game(aWin(5, data, folder.path / "steps.log", 0, false, folder.path,
                           {{"KELVORA_PAUSE_AFTER", "1"}, {"KELVORA_STEP_US", "100000"}}));
    ASSERT_TRUE(stoppedInTime(game.pid())) << game.finish().words() << ": " << game.err();
    const std::optional<std::string> locked = watcher.readLine();
    game.signal(SIGCONT);
    const suite::Ending won = game.finish();
    watcher.closeInput();
    EXPECT_TRUE(watcher.readLine().has_value());
    EXPECT_EQ(watcher.finish().words(), "exit 0") << watcher.err();
    // Else it proves nothing.
    EXPECT_TRUE(locked && std::regex_match(*locked, std::regex(R"(locked Level\.data\.[0-9]+-[0-9a-f]{8}\.tmp)")))
        << locked.value_or("the watcher locked nothing");
    EXPECT_EQ(won.words(), "exit 0") << game.err();
    EXPECT_EQ(game.err(), "");
    EXPECT_EQ(readFile(saving.file()), "6");
    EXPECT_EQ(entries(data), std::set<std::string>{"Level.data"});
}

// A save in place holds the file while it writes; the menu's read waits for it.
TEST(ProgressSave, TheMenuReadsTheNumberAfterASaveInPlaceNotDuringIt) {
    TestFolder folder;
    const fs::path documents = folder.path / "documents", file = documents / "Level.data";
    fs::create_directories(documents);
    std::ofstream(file) << "5";
    const int saving = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(saving, LOCK_EX), 0);
    suite::Child reader(
        {.args = {KELVORA_TEST_CHILD, "read", documents.string()}, .dir = folder.path, .outputPipe = true});
    const std::optional<std::string> ready = reader.readLine();
    if (ready == "ready") {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // well inside the reader's patience
        (void)!::pwrite(saving, "7", 1, 0);
    }
    ::flock(saving, LOCK_UN);
    ::close(saving);
    const std::optional<std::string> read = reader.readLine();
    EXPECT_EQ(reader.finish().words(), "exit 0") << reader.err();
    EXPECT_EQ(ready, "ready"s);
    EXPECT_EQ(read, "7"s);
}

// A few dozen by default; KELVORA_KILLS=200 for a run by hand.
int killCount() {
    const char* asked = std::getenv("KELVORA_KILLS");
    return asked ? std::atoi(asked) : 40;
}

TEST(ProgressSave, SavesKilledAtRandomMomentsLeaveWhatWasWrittenAndNothingBeside) {
    TestFolder folder;
    const fs::path documents = folder.path / "documents", file = documents / "Level.data";
    fs::create_directories(documents);
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> wait{0, 3000};  // microseconds: some steps of the loop
    long last = 0;  // the highest number seen in the file so far
    struct Case {
        const char* what;
        std::function<std::vector<std::string>()> child;  // what runs until it is killed
        std::function<void(const std::string&)> check;    // the file's text, after a kill
    };
    const Case cases[] = {
        {"saves of a rising number",
         [&] {
             return std::vector<std::string>{KELVORA_TEST_CHILD, "save-rising", file.string(), std::to_string(last + 1)};
         },
         [&](const std::string& text) {
             ASSERT_TRUE(std::regex_match(text, std::regex("[1-9][0-9]*"))) << '"' << text << '"';
             EXPECT_GE(std::stol(text), last);
             last = std::stol(text);
         }},
        // From "ready" on the file is missing or holds "0".
        {"the first run's creation",
         [&] { return std::vector<std::string>{KELVORA_TEST_CHILD, "create-forever", documents.string()}; },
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
            suite::Child child({.args = c.child(), .dir = folder.path, .outputPipe = true});
            ASSERT_EQ(child.readLine(), "ready"s) << child.finish().words() << ": " << child.err();
            std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
            child.signal(SIGKILL);
            ASSERT_EQ(child.finish().words(), killed) << child.err();
            c.check(fs::exists(file) ? readFile(file) : "");
            std::set<std::string> left = entries(documents);
            left.erase("Level.data");
            EXPECT_LE(left.size(), 1u);  // the killed save's own new file at most
            for (const std::string& name : left) EXPECT_TRUE(isSavesNewFile(name)) << name;
        }
        EXPECT_EQ(engine::replaceFile(file, 3).outcome, engine::FileWrite::written);
        EXPECT_EQ(entries(documents), std::set<std::string>{"Level.data"});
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
    const fs::path data = folder.path / "data", link = folder.path / "link";
    struct Saving {
        Mode mode;
        bool throughLink;  // the second saver's: the file it saves is the other's, found anew each time
    };
    for (const Saving c : {Saving{modes[0], false}, Saving{modes[1], false}, Saving{modes[0], true}}) {
        const Mode& mode = c.mode;
        SCOPED_TRACE(std::string(mode.name) + (c.throughLink ? ", one through a link" : ""));
        const SaveFolder saving(data, "10", mode.inPlace);
        fs::remove(link);
        if (c.throughLink) fs::create_symlink(saving.file(), link);
        auto saver = [&](std::uint64_t number, const fs::path& file) {
            std::vector<std::string> args{KELVORA_TEST_CHILD};
            if (mode.inPlace) args.push_back("--as-player");
            args.insert(args.end(), {"save", file.string(), std::to_string(number), "300"});
            return suite::Child({.args = args, .dir = folder.path, .name = "saver-" + std::to_string(number)});
        };
        // Of two lengths: a save in place that did not wait for the other would pad to a
        // length that is no longer the file's.
        suite::Child savers[] = {saver(100, saving.file()), saver(6, c.throughLink ? link : saving.file())};
        std::set<std::string> read;
        while (savers[0].running() || savers[1].running()) read.insert(readAsTheMenuDoes(saving.file()));
        read.insert(readAsTheMenuDoes(saving.file()));
        for (suite::Child& s : savers) {
            std::string failures = s.out();  // a line a save, "written" for those that were
            for (std::size_t at; (at = failures.find("written\n")) != std::string::npos;) failures.erase(at, 8);
            EXPECT_EQ(s.finish().words(), "exit 0") << "saves that failed:\n" << failures << s.err();
        }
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
