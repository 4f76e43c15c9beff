// The progress file against what a player's folder may hold: every kind of file through a whole
// game (read by the menu, saved by a win).
#include <sys/stat.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/files.h"
#include "tests/launch.h"
#include "tests/shell/player_rights.h"
#include "shell/progress_file.h"
#include "tests/shell/shell_fixture.h"

namespace shell::test {
namespace {

namespace fs = std::filesystem;
using suite::count;
using suite::entries;
using suite::readFile;

// Runs kelvora-run as a player would, where permissions count.
suite::Finished runAsPlayer(std::vector<std::string> args, const std::string& script, const fs::path& dir) {
    // The three words go in front, so the command becomes the child, its flag, "exec" and then the
    // game with its own arguments. `args` is a copy, so the caller's list stays as it was.
    args.insert(args.begin(), {KELVORA_TEST_CHILD, "--as-player", "exec"});
    return suite::run({.args = args, .dir = dir, .input = script});
}

// Looks at the name itself and does not follow a link, so a link put in the file's place would not
// pass with its target's mode.
fs::perms permsOf(const fs::path& file) { return fs::symlink_status(file).permissions(); }

// What each build of the main menu read.
std::vector<int> menuLevels(const std::string& console) {
    static const std::regex line{"CURRENT_LEVEL on Menu Screen: ([0-9]+)\n"};
    std::vector<int> levels;
    // A default-made iterator is the end of the matches; group 1 of each match is the number
    // alone.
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

// Every row plays the same game, in which winning level 1 would save 2. So a file that held "1"
// tells by its text whether the save went through: "2" if it did, "1" if it was withheld.
TEST(ProgressFile, EachKindOfFileIsReadSavedOrKeptAsItShouldAndSaidOnce) {
    TestFolder folder;
    if (const std::string why = whyModesCannotBite(folder.path); !why.empty()) GTEST_SKIP() << why;
    const fs::path data = folder.path / "data", file = data / "Level.data";
    // Link targets live in a folder of their own, so that anything a save leaves beside the target
    // shows up there and not in `data`.
    const fs::path elsewhere = folder.path / "elsewhere", outside = elsewhere / "progress";
    auto write = [](const fs::path& path, const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the text is in the
        // file before a row changes its mode.
        std::ofstream(path, std::ios::binary) << text;
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // Mode 0555: the execute bits still let files inside be opened by name, but no name can be
    // added, renamed or removed.
    const fs::perms unwritableFolder = r | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const std::string notKept = "; playing from level 1, and progress will not be kept";

    struct Case {
        const char* kind;
        std::function<void()> make;  // in `data`, which is there and empty
        int level;                   // on the menu before any save
        // In the order printed, each once, although the menu reads the file three times in a game.
        std::vector<std::string> said;  // on stderr, "%" for the file's name
        std::function<void()> check;    // what is left
        // A new file that a save forgot to rename or remove would show up here as an extra name.
        std::set<std::string> left;     // the names in `data` afterwards
    };
    const Case cases[] = {
        {"missing", [] {}, 1, {}, [&] { EXPECT_EQ(readFile(file), "2"); }, {"Level.data"}},
        {"regular, 0600", [&] { write(file, "1"); fs::permissions(file, rw); }, 1, {},
         [&] {
             EXPECT_EQ(readFile(file), "2");
             // A save beside the file puts a new file under its name, so the old mode has to be
             // carried over to it.
             EXPECT_EQ(permsOf(file), rw);
         },
         {"Level.data"}},
        {"symlink to a file", [&] { write(outside, "1"); fs::create_symlink("../elsewhere/progress", file); },
         1, {},
         [&] {
             // A save that renamed its new file over Level.data itself would turn the link into a
             // regular file and leave the target at "1".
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
        {"a chain of 3 links to a file",
         [&] {
             write(outside, "1");
             fs::create_symlink("progress", elsewhere / "l1");
             fs::create_symlink("l1", elsewhere / "l2");
             // Makes Level.data -> l2 -> l1 -> progress. A relative target counts from the folder
             // that holds the link, hence the "../elsewhere/" here and the bare names above.
             fs::create_symlink("../elsewhere/l2", file);
         },
         1, {},
         [&] {
             EXPECT_TRUE(fs::is_symlink(file));
             EXPECT_TRUE(fs::is_symlink(elsewhere / "l1"));
             EXPECT_TRUE(fs::is_symlink(elsewhere / "l2"));
             EXPECT_EQ(readFile(outside), "2");
             EXPECT_EQ(entries(elsewhere), (std::set<std::string>{"l1", "l2", "progress"}));
         },
         {"Level.data"}},
        // Two more than the kernel follows: none of them may be taken for the file.
        {"a chain of 42 links",
         [&] {
             write(outside, "1");
             std::string next = "progress";
             // Makes 41 links, l1 to l41, each pointing to the one before and l1 to the file;
             // Level.data, pointing to l41, is the 42nd.
             for (int link = 1; link < 42; ++link) {
                 fs::create_symlink(next, elsewhere / ("l" + std::to_string(link)));
                 next = "l" + std::to_string(link);
             }
             fs::create_symlink("../elsewhere/" + next, file);
         },
         1, {"kelvora: progress file % cannot be read (Too many levels of symbolic links)" + notKept},
         [&] {
             EXPECT_EQ(readFile(outside), "1");
             for (int link = 1; link < 42; ++link) EXPECT_TRUE(fs::is_symlink(elsewhere / ("l" + std::to_string(link)))) << link;
             EXPECT_TRUE(fs::is_symlink(file));
             // The 41 links and "progress" itself, with nothing added by a save.
             EXPECT_EQ(entries(elsewhere).size(), 42u);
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
             EXPECT_EQ(permsOf(file), fs::perms::none);
             // A test run by a player can't read it either: owner-read for the look only.
             fs::permissions(file, fs::perms::owner_read);
             // The number must survive: the game plays from level 1, and saving its win would put
             // 2 in place of 40.
             EXPECT_EQ(readFile(file), "40");
         },
         {"Level.data"}},
        {"mode 0444", [&] { write(file, "1"); fs::permissions(file, r); }, 1,
         {"kelvora: progress file % is read-only; progress will not be kept"},
         [&] {
             // The folder takes new files, so a rename would get past the file's mode; the save
             // has to heed the mode itself.
             EXPECT_EQ(readFile(file), "1");
             EXPECT_EQ(permsOf(file), r);
         },
         {"Level.data"}},
        {"the old temporary name a symlink",
         [&] {
             write(file, "1");
             write(outside, "theirs");
             // A save that wrote to this fixed name would follow the link and overwrite "theirs"
             // in a file that is not the game's.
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
        {"holding 5000 digits", [&] { write(file, std::string(5000, '7')); }, 1,
         {"kelvora: progress file % holds more than 4096 bytes, no level number; playing from level 1"},
         [&] { EXPECT_EQ(readFile(file), "2"); }, {"Level.data"}},
        {"holding bytes that are no text", [&] { write(file, std::string("4\0\xff", 3)); }, 1,
         {"kelvora: progress file % holds no level number; playing from level 1"},
         [&] { EXPECT_EQ(readFile(file), "2"); }, {"Level.data"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Removes links and not what they point to, so /dev/zero and the files in `elsewhere` are
        // not touched through them.
        fs::remove_all(data);
        fs::remove_all(elsewhere);
        fs::create_directories(data);
        fs::create_directories(elsewhere);
        c.make();
        // The "-" has the game take its script from standard input. The seed is fixed because one
        // timed drag has to win level 1 in every row.
        const suite::Finished run =
            runAsPlayer({KELVORA_RUN, "--data-dir", data.string(), "--seed", "2", "-"}, wholeGame, folder.path);
        // Done before any check can leave the row: two rows take the write permission away, and
        // without it a player could not clear the folder for the next row.
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);  // to clear it
        EXPECT_EQ(run.ending.words(), "exit 0") << run.err;
        // The output of a game that broke off says little, so the remaining checks are skipped and
        // the next row still runs.
        if (run.ending.words() != "exit 0") continue;
        const std::vector<int> menus = menuLevels(run.out);
        // The indexing below needs the entries to be there, so a wrong count ends the whole test.
        ASSERT_EQ(menus.size(), 3u) << run.out;
        EXPECT_EQ(menus[0], c.level);
        // No save has happened between the first two menus, so both must show the same level.
        EXPECT_EQ(menus[1], c.level);
        // Printed once in every row, also in those where the file cannot be written.
        EXPECT_EQ(count(run.out, "CURRENT_LEVEL after saving: "), 1u) << run.out;  // the win
        std::string said;
        for (std::string line : c.said) {
            // Every expected line must hold a "%": without one, find() gives npos and replace()
            // throws.
            line.replace(line.find('%'), 1, file.string());
            said += line + "\n";
        }
        // Compared whole, so a message said twice or one that was not expected fails as well.
        EXPECT_EQ(run.err, said);
        // The row holding 76 ends with "75" and not "2": winning level 1 does not take the number
        // down.
        c.check();
        EXPECT_EQ(entries(data), c.left);
    }
}

// No level is below 0, and the file holds digits only: a caller that asks for one is refused.
TEST_F(ShellTest, ASaveOfALevelBelowZeroIsRefusedAndTheFileKept) {
    const fs::path file = folder.path / "Level.data";
    std::ofstream(file) << "5";
    ::testing::internal::CaptureStderr();
    // Called in this process and not in a child, so the message can be captured from the test's
    // own stderr.
    writeProgressFile("Level.data", -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kelvora: cannot save progress to " + file.string() + " (level -1 is below 0)\n");
    EXPECT_EQ(readFile(file), "5");
    // The refusal leaves no half-made new file beside the old one.
    EXPECT_EQ(entries(folder.path), std::set<std::string>{"Level.data"});
}

}  // namespace
}  // namespace shell::test
