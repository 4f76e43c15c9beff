// Saves of the progress file that do not end as they should: a win's save killed after each of
// its steps, saves killed at random moments, and two games saving at once, beside the file and
// in place (where the folder takes no new file).
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// The number a save in place or beside leaves: digits only, leading zeros and white space aside.
std::optional<long> savedNumber(const std::string& text) {
    static const std::regex saved{R"(\s*([0-9]+)\s*)"};
    std::smatch m;
    if (!std::regex_match(text, m, saved) || m[1].length() > 9) return std::nullopt;
    return std::stol(m[1]);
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

// Level 5 won, which saves 6, with the save's steps logged to `log` and the game killed after
// step `stopAfter` (0: not killed).
std::optional<int> winLevel5(const fs::path& data, const fs::path& log, int stopAfter, bool asPlayer,
                             const fs::path& dir) {
    return spawn({KELVORA_RUN, "--seed", "2", "--data-dir", data.string(), "--start", "Game5", "--level", "5",
                  std::string(KELVORA_PLAY_SCRIPTS) + "/level05.txt"},
                 "",
                 {"LD_PRELOAD=" + stepStop().path, "KELVORA_STEP_LOG=" + log.string(),
                  "KELVORA_STOP_AFTER=" + std::to_string(stopAfter),
                  "ASAN_OPTIONS=verify_asan_link_order=0"},  // a sanitized build still runs it
                 asPlayer, dir);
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
        long number;
    };
    for (const Mode& mode : modes) {
        for (const Old old : {Old{"30", 30}, Old{"007", 7}, Old{"+5", 5}}) {
            SCOPED_TRACE(std::string(mode.name) + ", old \"" + old.text + "\"");
            fs::remove(log);
            {
                const SaveFolder saving(data, old.text, mode.inPlace);
                const std::optional<int> won = winLevel5(data, log, 0, mode.inPlace, folder.path);
                ASSERT_TRUE(won && WIFEXITED(*won) && WEXITSTATUS(*won) == 0) << readFile(folder.path / "stderr.txt");
                ASSERT_NE(readFile(folder.path / "stdout.txt").find("CURRENT_LEVEL after saving: 6\n"),
                          std::string::npos);
                EXPECT_EQ(savedNumber(readFile(saving.file())), 6);
            }
            const std::size_t steps = lineCount(log);
            ASSERT_GT(steps, 0u) << "no step of the save was seen";
            for (std::size_t step = 1; step <= steps; ++step) {
                SCOPED_TRACE("killed after step " + std::to_string(step));
                const SaveFolder saving(data, old.text, mode.inPlace);
                const std::optional<int> killed =
                    winLevel5(data, folder.path / "ignored.log", static_cast<int>(step), mode.inPlace, folder.path);
                ASSERT_TRUE(killed && WIFSIGNALED(*killed) && WTERMSIG(*killed) == SIGKILL);
                const std::string text = readFile(saving.file());
                EXPECT_TRUE(text == old.text || savedNumber(text) == 6) << '"' << text << '"';
                std::set<std::string> left = entries(data);
                EXPECT_EQ(left.erase("Level.data"), 1u);
                EXPECT_LE(left.size(), 1u);  // the killed save's own new file at most
                for (const std::string& name : left) EXPECT_TRUE(isSavesNewFile(name)) << name;
            }
            // What the kills left is gone once a save is done.
            const SaveFolder saving(data, old.text, mode.inPlace);
            for (int kill = 0; kill < 3; ++kill) winLevel5(data, folder.path / "ignored.log", 2, mode.inPlace, folder.path);
            ASSERT_EQ(winLevel5(data, folder.path / "ignored.log", 0, mode.inPlace, folder.path), 0);
            EXPECT_EQ(entries(data), std::set<std::string>{"Level.data"});
        }
    }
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
         [&] { engine::replaceFile(file, std::to_string(next++)); },
         [&](const std::string& text) {
             ASSERT_TRUE(std::regex_match(text, std::regex("[1-9][0-9]*"))) << '"' << text << '"';
             EXPECT_GE(std::stol(text), last);
             last = std::stol(text);
         }},
        {"the first run's creation",
         [&] {
             engine::AppConfig config;
             config.headless = true;
             config.assetDir = KELVORA_ASSET_DIR;
             config.documentsDir = folder.path;
             new engine::App(config);  // the child's, until it is killed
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
        EXPECT_EQ(engine::replaceFile(file, "3").outcome, engine::FileWrite::written);
        EXPECT_EQ(entries(folder.path), std::set<std::string>{"Level.data"});
    }
}

TEST(ProgressSave, TwoGamesSavingAtOnceNeverMixTheirNumbers) {
    TestFolder folder;
    if (const std::string why = whyModesCannotBite(folder.path); !why.empty()) GTEST_SKIP() << why;
    const fs::path data = folder.path / "data";
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const SaveFolder saving(data, "10", mode.inPlace);
        auto saver = [&](const char* text) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                if (mode.inPlace && !dropPermissionOverrides().empty()) ::_exit(126);
                bool all = true;
                for (int i = 0; i < 300; ++i) {
                    all = engine::replaceFile(saving.file(), text).outcome == engine::FileWrite::written && all;
                }
                ::_exit(all ? 0 : 1);
            }
            return pid;
        };
        const pid_t savers[] = {saver("10"), saver("6")};
        std::set<std::string> read;
        int running = 2, status = 0;
        while (running > 0) {
            read.insert(readFile(saving.file()));
            for (pid_t pid : savers) {
                if (::waitpid(pid, &status, WNOHANG) == pid) {
                    --running;
                    EXPECT_EQ(status, 0) << "a save failed";
                }
            }
        }
        read.insert(readFile(saving.file()));
        // Whichever came last: the order is the system's.
        for (const std::string& text : read) {
            if (mode.inPlace) {
                EXPECT_TRUE(savedNumber(text) == 10 || savedNumber(text) == 6) << '"' << text << '"';
            } else {
                EXPECT_TRUE(text == "10" || text == "6") << '"' << text << '"';
            }
        }
        EXPECT_EQ(entries(data), std::set<std::string>{"Level.data"});
    }
}

}  // namespace
}  // namespace shell::test
