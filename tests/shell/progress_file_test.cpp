// The progress file against what a player's folder may hold: every kind of file through a whole
// game (read by the menu, saved by a win), saves killed at random moments, two saving games.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/app.h"
#include "engine/system/replace_file.h"
#include "shell/progress_file.h"
#include "tests/runner/run_program.h"
#include "tests/shell/shell_fixture.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using runner::test::count;
using runner::test::readFile;

// Where permissions count a test run as root means nothing: its cases run as this user.
constexpr uid_t ordinaryUser = 65534;

bool asRoot() { return ::geteuid() == 0; }

// In a child: drops root to the ordinary user (group first, while it still may).
void becomeOrdinaryUser() {
    if (!asRoot()) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(ordinaryUser) != 0 || ::setuid(ordinaryUser) != 0) {
        ::_exit(126);
    }
}

// Hands the tree over to the ordinary user, links themselves and not what they lead to.
void giveToOrdinaryUser(const fs::path& root) {
    if (!asRoot()) return;
    ASSERT_EQ(::lchown(root.c_str(), ordinaryUser, ordinaryUser), 0);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        ASSERT_EQ(::lchown(entry.path().c_str(), ordinaryUser, ordinaryUser), 0) << entry.path();
    }
}

// Runs kelvora-run as the ordinary user; a run that has not ended after a while is killed
// and reads as exit code -1.
runner::test::Finished runAsOrdinaryUser(const std::vector<std::string>& args,
                                         const std::string& script, const fs::path& dir) {
    std::ofstream(dir / "stdin.txt") << script;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open((dir / "stdin.txt").c_str(), O_RDONLY);
        const int out = ::open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        becomeOrdinaryUser();
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            readFile(dir / "stdout.txt"), readFile(dir / "stderr.txt")};
}

std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

fs::perms permsOf(const fs::path& file) { return fs::symlink_status(file).permissions(); }

// What each build of the main menu read.
std::vector<int> menuLevels(const std::string& console) {
    static const std::regex line{"CURRENT_LEVEL on Menu Screen: ([0-9]+)\n"};
    std::vector<int> levels;
    for (std::sregex_iterator at(console.begin(), console.end(), line), end; at != end; ++at) {
        levels.push_back(std::stoi((*at)[1]));
    }
    return levels;
}

// The menu twice before any save, level 1 won (saving CURRENT_LEVEL), the menu once more.
const char* const wholeGame = "1400 press PlayButton\n1600 press MenuButton\n"
                              "1800 press PlayButton\n2000 press Level1Button\n"
                              "3700 drag 160 434 312 429 2304\n"
                              "10300 press InterstitialAdClose\n10500 press menu\n12000 quit\n";

TEST(ProgressFile, EachKindOfFileIsReadSavedOrKeptAsItShouldAndSaidOnce) {
    TestFolder folder;
    const fs::path data = folder.path / "data", file = data / "Level.data";
    const fs::path elsewhere = folder.path / "elsewhere", outside = elsewhere / "progress";
    auto write = [](const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms unwritableFolder = r | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const std::string notKept = "; playing from level 1, and progress will not be kept";

    struct Case {
        const char* kind;
        std::function<void()> make;  // in `data`, which is there and empty
        int level;                   // on the menu before any save
        std::vector<std::string> said;  // on stderr, "%" for the file's name
        std::function<void()> check;    // what is left
        std::set<std::string> left;     // the names in `data` afterwards
    };
    const Case cases[] = {
        {"missing", [] {}, 1, {}, [&] { EXPECT_EQ(readFile(file), "2"); }, {"Level.data"}},
        {"regular, 0600", [&] { write(file, "1"); fs::permissions(file, rw); }, 1, {},
         [&] {
             EXPECT_EQ(readFile(file), "2");
             EXPECT_EQ(permsOf(file), rw);
         },
         {"Level.data"}},
        {"symlink to a file", [&] { write(outside, "1"); fs::create_symlink("../elsewhere/progress", file); },
         1, {},
         [&] {
             EXPECT_TRUE(fs::is_symlink(file));
             EXPECT_EQ(readFile(outside), "2");
             EXPECT_EQ(entries(elsewhere), std::set<std::string>{"progress"});
         },
         {"Level.data"}},
        {"symlink to a missing file", [&] { fs::create_symlink(outside, file); }, 1, {},
         [&] {
             EXPECT_TRUE(fs::is_symlink(file));
             EXPECT_EQ(readFile(outside), "2");
         },
         {"Level.data"}},
        {"symlink to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, 1,
         {"kelvora: progress file % is a character device, not a regular file" + notKept},
         [&] { EXPECT_EQ(fs::read_symlink(file), "/dev/zero"); }, {"Level.data"}},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, 1,
         {"kelvora: progress file % is a FIFO, not a regular file" + notKept},
         [&] { EXPECT_TRUE(fs::is_fifo(file)); }, {"Level.data"}},
        {"directory", [&] { fs::create_directory(file); }, 1,
         {"kelvora: progress file % is a directory, not a regular file" + notKept},
         [&] { EXPECT_TRUE(fs::is_directory(file)); }, {"Level.data"}},
        {"mode 000 holding 40", [&] { write(file, "40"); fs::permissions(file, fs::perms::none); }, 1,
         {"kelvora: progress file % cannot be read (Permission denied)" + notKept},
         [&] {
             EXPECT_EQ(readFile(file), "40");
             EXPECT_EQ(permsOf(file), fs::perms::none);
         },
         {"Level.data"}},
        {"mode 0444", [&] { write(file, "1"); fs::permissions(file, r); }, 1,
         {"kelvora: progress file % is read-only; progress will not be kept"},
         [&] {
             EXPECT_EQ(readFile(file), "1");
             EXPECT_EQ(permsOf(file), r);
         },
         {"Level.data"}},
        {"the old temporary name a symlink",
         [&] {
             write(file, "1");
             write(outside, "theirs");
             fs::create_symlink(outside, data / "Level.data.tmp");
         },
         1, {},
         [&] {
             EXPECT_FALSE(fs::is_symlink(file));
             EXPECT_EQ(readFile(file), "2");
             EXPECT_EQ(readFile(outside), "theirs");
         },
         {"Level.data", "Level.data.tmp"}},
        {"folder without write permission, file writable",
         [&] { write(file, "1"); fs::permissions(data, unwritableFolder); }, 1, {},
         [&] { EXPECT_EQ(readFile(file), "2"); }, {"Level.data"}},
        {"folder without write permission, no file", [&] { fs::permissions(data, unwritableFolder); }, 1,
         {"kelvora: progress file % cannot be created (Permission denied)" + notKept,
          "kelvora: cannot save progress to % (Permission denied)"},
         [] {}, {}},
        {"holding 76", [&] { write(file, "76"); }, 75,
         {"kelvora: progress file % holds 76, above the last level; playing from level 75"},
         [&] { EXPECT_EQ(readFile(file), "75"); }, {"Level.data"}},
        {"holding 100 digits", [&] { write(file, std::string(100, '7')); }, 1,
         {"kelvora: progress file % holds more than 32 bytes, no level number; playing from level 1"},
         [&] { EXPECT_EQ(readFile(file), "2"); }, {"Level.data"}},
        {"holding bytes that are no text", [&] { write(file, std::string("4\0\xff", 3)); }, 1,
         {"kelvora: progress file % holds no level number; playing from level 1"},
         [&] { EXPECT_EQ(readFile(file), "2"); }, {"Level.data"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(data);
        fs::remove_all(elsewhere);
        fs::create_directories(data);
        fs::create_directories(elsewhere);
        c.make();
        giveToOrdinaryUser(folder.path);
        const runner::test::Finished run = runAsOrdinaryUser(
            {KELVORA_RUN, "--data-dir", data.string(), "--seed", "2", "-"}, wholeGame, folder.path);
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);  // to clear it
        EXPECT_EQ(run.exitCode, 0) << run.err;
        if (run.exitCode != 0) continue;
        const std::vector<int> menus = menuLevels(run.out);
        ASSERT_EQ(menus.size(), 3u) << run.out;
        EXPECT_EQ(menus[0], c.level);
        EXPECT_EQ(menus[1], c.level);
        EXPECT_EQ(count(run.out, "CURRENT_LEVEL after saving: "), 1u) << run.out;  // the win
        std::string said;
        for (std::string line : c.said) {
            line.replace(line.find('%'), 1, file.string());
            said += line + "\n";
        }
        EXPECT_EQ(run.err, said);
        c.check();
        EXPECT_EQ(entries(data), c.left);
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

TEST(ProgressFile, AWriteKilledAtAnyMomentLeavesWhatWasWritten) {
    TestFolder folder;
    const fs::path file = folder.path / "Level.data";
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> wait{0, 3000};  // microseconds: some steps of the loop
    long last = 0;   // the highest number seen in the file so far
    long next = 0;   // in the child: the next number to save
    struct Case {
        const char* what;
        std::function<void()> prepare, step;
        std::function<void()> check;  // after a kill
    };
    const Case cases[] = {
        {"saves of a rising number",
         [&] { next = last + 1; },
         [&] { engine::replaceFile(file, std::to_string(next++)); },
         [&] {
             const std::string text = readFile(file);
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
         },
         [&] {
             fs::remove(file);
             readOrCreateFile("Level.data");
         },
         [&] {
             if (fs::exists(file)) {
                 EXPECT_EQ(readFile(file), "0");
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
            c.check();
        }
    }
}

TEST(ProgressFile, TwoGamesSavingAtOnceNeverMixTheirNumbers) {
    TestFolder folder;
    const fs::path file = folder.path / "Level.data";
    std::ofstream(file) << "10";
    auto saver = [&](const char* text) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            bool all = true;
            for (int i = 0; i < 300; ++i) {
                all = engine::replaceFile(file, text).outcome == engine::FileWrite::written && all;
            }
            ::_exit(all ? 0 : 1);
        }
        return pid;
    };
    const pid_t savers[] = {saver("10"), saver("6")};
    std::set<std::string> read;
    int running = 2, status = 0;
    while (running > 0) {
        read.insert(readFile(file));
        for (pid_t pid : savers) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                --running;
                EXPECT_EQ(status, 0) << "a save failed";
            }
        }
    }
    read.insert(readFile(file));
    EXPECT_EQ(read, (std::set<std::string>{"10", "6"}));
    EXPECT_EQ(entries(folder.path), std::set<std::string>{"Level.data"});
}

}  // namespace
}  // namespace shell::test
