// The shell end to end: kelvora-run with a script, the console and the progress file read back.
#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/files.h"
#include "tests/launch.h"
#include "tests/shell/shell_fixture.h"

namespace shell::test {
namespace {

// Each test starts the game as a child process, feeds it a timed script on standard input, and
// compares its exit status, console lines, stderr and Level.data with what is expected.
// ShellRun::run prepares the data folder, launches the program and replaces the memory figures,
// which vary, with fixed tokens. The expected console text is put together from menu, page and
// caching through join, in the order in which the screens print. The folder belongs to the test
// and not to the run, so a second run in one test finds what the first left there.
struct GameRun {
    std::string ended;  // how the run ended: "exit 0"
    std::vector<std::string> lines;  // the memory lines as "<System>" and "<Texture>"
    std::string err;
};

// Used with regex_match, so the whole line must fit: a memory line with anything extra, or without
// exactly three decimals, stays as printed and fails the comparison. "System Memory Used:", a tab,
// "12.345", a tab and "Mb" becomes "<System>".
const std::regex memoryLine{"(System|Texture) Memory Used:\t[0-9]+\\.[0-9]{3}\tMb"};

class ShellRun : public ::testing::Test {
protected:
    // Runs the game from the start with `script`; Level.data holds `progress` if given.
    GameRun run(const std::string& script, std::optional<std::string> progress = std::nullopt,
            std::vector<std::string> options = {}) {
        std::filesystem::create_directories(data());
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the game starts. No value leaves the file as it is, or missing; an empty string
        // makes an empty file, which is a different case.
        if (progress) std::ofstream(progressFile(), std::ios::binary) << *progress;
        std::vector<std::string> args{KELVORA_RUN, "--data-dir", data().string()};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("-");
        const auto finished = suite::run({.args = args, .dir = folder.path, .input = script});
        GameRun result{finished.ending.words(), {}, finished.err};
        std::istringstream out(finished.out);
        for (std::string line; std::getline(out, line);) {
            std::smatch m;
            // Group 1 is the word System or Texture; the figure itself is dropped, while any other
            // line is kept unchanged, blank ones included.
            result.lines.push_back(std::regex_match(line, m, memoryLine) ? "<" + m[1].str() + ">" : line);
        }
        return result;
    }
    std::filesystem::path data() const { return folder.path / "data"; }
    std::filesystem::path progressFile() const { return data() / "Level.data"; }
    std::string progress() const { return suite::readFile(progressFile()); }

    TestFolder folder;
};

using Lines = std::vector<std::string>;

// The four lines a menu prints when it appears. The volume is text because it is compared as
// printed: "1" for on, "0" for off.
Lines menu(int level, const char* volume = "1") {
    return {std::string("Volume: ") + volume, "<System>", "<Texture>",
            "CURRENT_LEVEL on Menu Screen: " + std::to_string(level)};
}
Lines page(int level) { return {"<System>", "<Texture>", "CURRENT_LEVEL on Level Screen: " + std::to_string(level)}; }
const Lines caching{"InterClient: may request interstitial default?",
                    "InterClient: interstitial cached default", "InterClient: may request more apps",
                    "InterClient: more apps cached"};

Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// With no file given, the game creates one holding "0", yet the menu says level 1: a stored 0 is
// played as level 1.
TEST_F(ShellRun, FirstRunShowsTheMenuAfterTheSplashAndCreatesTheFileHoldingZero) {
    const GameRun r = run("1400 quit\n");
    EXPECT_EQ(r.ended, "exit 0") << r.err;
    EXPECT_EQ(r.lines, join({menu(1), caching}));
    EXPECT_EQ(progress(), "0");
    EXPECT_EQ(r.err, "");
}

// A press that changes the screen prints the new screen's lines first and "CURRENT_LEVEL12" after
// them. PlayButton has no such line, so each page(12) that follows a menu stands without a
// handler, and the banner press adds nothing at all.
TEST_F(ShellRun, PagesWalkWithTheNextScreensLinesBeforeTheHandlersLine) {
    const GameRun r = run("1500 press PlayButton\n"
                      "1600 press BannerAd\n"  // page 1 shows its banner
                      "1700 press NextButton\n"
                      "1900 press NextButton\n"
                      "2100 press PreviousButton\n"
                      "2300 press MenuButton\n"  // in the middle of page 2
                      "2500 press PlayButton\n"
                      "2700 press MenuButton\n"  // at the left of page 1
                      "2900 press PlayButton\n"
                      "3100 press NextButton\n"
                      "3300 press NextButton\n"
                      "3500 press MenuButton\n"  // at the right of page 3
                      "3700 quit\n",
                      "12");
    EXPECT_EQ(r.ended, "exit 0") << r.err;
    const Lines handler{"CURRENT_LEVEL12"};
    // The second and later menus start no caching again.
    EXPECT_EQ(r.lines, join({menu(12), caching, page(12), page(12), handler, page(12), handler,
                             page(12), handler, menu(12), handler, page(12), menu(12), handler,
                             page(12), page(12), handler, page(12), handler, menu(12), handler}));
    EXPECT_EQ(progress(), "12");
}

// Page 2 has no banner, so the last press finds no object and ends the run with status 2; that is
// why the script needs no quit.
TEST_F(ShellRun, BannerGoesWithPageOne) {
    const GameRun r = run("1500 press PlayButton\n1700 press NextButton\n1900 press BannerAd\n");
    EXPECT_EQ(r.ended, "exit 2");
    EXPECT_NE(r.err.find("no visible object with id 'BannerAd'"), std::string::npos) << r.err;
}

TEST_F(ShellRun, LevelButtonOpensItsLoadingScreenAndASecondLaterItsLevel) {
    // Level 3 is locked at CURRENT_LEVEL 2: its press does nothing.
    const std::string presses = "1500 press PlayButton\n1600 press Level3Button\n1700 press Level2Button\n";
    // One "CURRENT_LEVEL2" for two level presses: it comes from Level2Button, and the locked
    // Level3Button prints nothing.
    const Lines before = join({menu(2), caching, page(2), {"CURRENT_LEVEL2"}});
    // The press's release comes a tick after 1700 ms; the level a second after that.
    const GameRun loading = run(presses + "2700 quit\n", "2");
    EXPECT_EQ(loading.ended, "exit 0") << loading.err;
    EXPECT_EQ(loading.lines, before);

    // The two quits bracket the delay. The release comes just after 1700 ms, so the level is due
    // just after 2700 ms: a quit at 2700 sees no new line, one at 2750 sees the clean-up line.
    const GameRun level = run(presses + "2750 quit\n", "2");
    EXPECT_EQ(level.ended, "exit 0") << level.err;
    // Must be an ASSERT: the iterator range and the index below would run past the end of a
    // shorter list.
    ASSERT_GT(level.lines.size(), before.size());
    EXPECT_EQ(Lines(level.lines.begin(), level.lines.begin() + before.size()), before);
    EXPECT_EQ(level.lines[before.size()], "Loading screen clean-up called");
}

// The menu that comes back prints "Volume: 0", and enableVolume can be pressed on it at once, so
// the switch was rebuilt in its off state. The script has no quit; running out of lines also ends
// with "exit 0".
TEST_F(ShellRun, SoundSwitchTurnsTheVolumeOffAndOnAndTheMenuKeepsIt) {
    const GameRun r = run("1500 press disableVolume\n"
                      "1600 press enableVolume\n"
                      "1700 press disableVolume\n"
                      "1800 press PlayButton\n"
                      "1900 press MenuButton\n"
                      "2000 press enableVolume\n");
    EXPECT_EQ(r.ended, "exit 0") << r.err;
    EXPECT_EQ(r.lines, join({menu(1), caching,
                             {"Volume disabled: 0", "Volume enabled: 1", "Volume disabled: 0"},
                             page(1), menu(1, "0"), {"CURRENT_LEVEL1", "Volume enabled: 1"}}));
}

// The closing button differs between the cases, so a wrong page would end the run at the second
// press with no such object. PlayButton then works with no second set of menu lines before
// page(1), which shows that the menu stayed underneath.
TEST_F(ShellRun, MoreShowsTheMoreAppsPageOrElseTheAdvertLinkAndTheMenuStays) {
    struct Case {
        const char* ads;
        Lines caching;
        Lines pressed;
        const char* close;
        Lines closed;
    };
    for (const Case& c :
         {Case{"more=1", caching,
               {"InterClient: more apps loaded from cache", "InterClient: may show more apps",
                "InterClient: more apps shown"},
               "MoreAppsPageClose",
               {"InterClient: more apps closed", "InterClient: more apps dismissed"}},
          Case{"more=0",
               {"InterClient: may request interstitial default?",
                "InterClient: interstitial cached default", "InterClient: may request more apps",
                "InterClient: more apps failed to load"},
               {}, "AdLinkPageClose", {}}}) {
        SCOPED_TRACE(c.ads);
        const GameRun r = run("1500 press MoreGamesButton\n1700 press " + std::string(c.close) +
                              "\n1900 press PlayButton\n",
                          std::nullopt, {"--ads", c.ads});
        EXPECT_EQ(r.ended, "exit 0") << r.err;
        EXPECT_EQ(r.lines, join({menu(1), c.caching, c.pressed, c.closed, page(1)}));
    }
}

// Levels are held to 1 to 75, and the file must keep its bytes even when they make no sense as a
// level. The long entries sit on both sides of the size limit: 4094 zeros and "12" make exactly
// 4096 bytes and read as 12, while 4097 ones are refused as no number.
TEST_F(ShellRun, ProgressFileThatHoldsNoLevelNumberReadsAsTheNearestAndIsKept) {
    struct Case {
        std::string content;
        int level;
        const char* said;  // after the file's name on stderr, or nothing
    };
    const std::string blanks(41, ' ');
    for (const Case& c : {Case{"abc", 1, "holds \"abc\", no level number; playing from level 1"},
                          Case{"", 1, "is empty; playing from level 1"},
                          Case{"-3", 1, "holds -3, below 0; playing from level 1"},
                          Case{"99", 75, "holds 99, above the last level; playing from level 75"},
                          Case{std::string(100, '9'), 75,
                               "holds 99999999999999999999999999999999..., above the last level; "
                               "playing from level 75"},
                          Case{std::string(4097, '1'), 1,
                               "holds more than 4096 bytes, no level number; playing from level 1"},
                          Case{"12", 12, ""}, Case{"0", 1, ""}, Case{"007", 7, ""}, Case{"+5", 5, ""},
                          Case{"12" + blanks, 12, ""}, Case{std::string(4094, '0') + "12", 12, ""}}) {
        // Cut to 40 characters so that the entries of some 4000 bytes don't flood a failure
        // message.
        SCOPED_TRACE("\"" + c.content.substr(0, 40) + "\"");
        const GameRun r = run("1400 quit\n", c.content);
        EXPECT_EQ(r.ended, "exit 0") << r.err;
        // Guards the range of four below. The caching lines follow the menu's, so just the first
        // four are compared.
        ASSERT_GE(r.lines.size(), 4u);
        EXPECT_EQ(Lines(r.lines.begin(), r.lines.begin() + 4), menu(c.level));
        EXPECT_EQ(progress(), c.content);
        // An empty `said` means that stderr must stay empty: "0", "007", "+5" and trailing blanks
        // are accepted without a word.
        const std::string said =
            *c.said ? "kelvora: progress file " + progressFile().string() + " " + c.said + "\n" : "";
        EXPECT_EQ(r.err, said);
    }
}

TEST_F(ShellRun, ProgressFileThatCannotBeReadIsKeptAndTheGameStartsAtLevelOne) {
    std::filesystem::create_directories(progressFile());  // opens, but reads as nothing
    // A file inside keeps the folder from being removed or replaced as an empty one could be;
    // finding it afterwards shows that the game left the folder alone.
    std::ofstream(progressFile() / "keep") << "x";
    const GameRun r = run("1400 quit\n");
    EXPECT_EQ(r.ended, "exit 0") << r.err;
    ASSERT_GE(r.lines.size(), 4u);
    EXPECT_EQ(Lines(r.lines.begin(), r.lines.begin() + 4), menu(1));
    EXPECT_TRUE(std::filesystem::exists(progressFile() / "keep"));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(ShellRun, DocumentsFolderThatCannotBeWrittenLeavesTheGameAtLevelOneSaidOnce) {
    std::ofstream(folder.path / "a-file") << "x";
    // Launched directly because run would create a data folder that works. A path below a regular
    // file can't be created by any user, root included, so the test doesn't depend on file modes.
    const auto finished = suite::run({.args = {KELVORA_RUN, "--data-dir", (folder.path / "a-file" / "docs").string(), "-"},
                                      .dir = folder.path,
                                      .input = "1500 press PlayButton\n1700 press MenuButton\n1900 quit\n"});
    EXPECT_EQ(finished.ending.words(), "exit 0") << finished.err;
    EXPECT_NE(finished.out.find("CURRENT_LEVEL on Menu Screen: 1\n"), std::string::npos);
    // Matches the second menu alone, since the first is followed by the caching lines and not by
    // the handler's line.
    EXPECT_NE(finished.out.rfind("CURRENT_LEVEL on Menu Screen: 1\nCURRENT_LEVEL1"), std::string::npos);
    // Two menus and a page are shown, yet the complaint is printed once.
    EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), 1) << finished.err;
    EXPECT_NE(finished.err.find("level 1"), std::string::npos) << finished.err;
}

// If a value were accepted, the quit at 1 ms would end the run with "exit 0", so status 2 can only
// come from the refusal.
TEST_F(ShellRun, AdsOptionRefusesWhatItDoesNotKnow) {
    for (const char* bad : {"video=2", "sound=1", "inter"}) {
        SCOPED_TRACE(bad);
        const GameRun r = run("1 quit\n", std::nullopt, {"--ads", bad});
        EXPECT_EQ(r.ended, "exit 2");
        EXPECT_NE(r.err.find("--ads"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace shell::test
