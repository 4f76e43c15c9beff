// Levels 1 to 6 played end to end through kelvora-run with real drags: wins that unlock and
// save, a loss on the ground under the banner, the pause menu, Restart and Next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"
#include "tests/files.h"
#include "tests/launch.h"

namespace levels::test {
namespace {

using suite::count;
using suite::Finished;

// Drags that win each level from its start: pieces pulled out sideways so that the target
// settles on the goal platform. Times in ms from the level's build.
struct Win {
    int level;
    std::vector<std::string> drags;
};
const Win wins[] = {
    {1, {"200 drag 160 434 300 440 400", "1500 drag 185 433 320 445 400"}},
    {2, {"200 drag 140 434 300 445 300"}},
    {3, {"200 drag 160 434 300 445 300", "2500 drag 185 433 330 440 150"}},
    {4, {"200 drag 160 434 0 445 300", "2500 drag 175 433 330 440 150"}},
    {5, {"200 drag 140 434 -10 440 150", "500 drag 185 434 330 440 150",
         "2000 drag 175 433 330 440 150"}},
    {6, {"200 drag 160 434 300 440 100", "2500 drag 175 433 -10 440 150",
         "4500 drag 150 433 330 440 100"}},
};
constexpr double winsDecidedBy = 8000;  // ms: every win above is shown by then

// Level 1: c1 pulled out slowly, so that the stack topples onto the ground (decided at 3.6 s).
const char* const level1Loss = "200 drag 160 434 300 445 1200\n";

// Seed 2 draws the interstitial for the win, whose close mark this is.
const char* const closeAdvert = "InterstitialAdClose";

// The lines of `drags` shifted to start `offsetMs` later.
std::string shifted(const std::vector<std::string>& drags, double offsetMs) {
    std::string script;
    for (const std::string& line : drags) {
        std::size_t space = line.find(' ');
        script += std::to_string(std::stod(line.substr(0, space)) + offsetMs) +
                  line.substr(space) + "\n";
    }
    return script;
}

class LevelRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kelvora-level-runs-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Finished play(int level, int currentLevel, const std::string& script,
                  std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {KELVORA_RUN, "--start", "Game" + std::to_string(level),
                                         "--level", std::to_string(currentLevel), "--data-dir",
                                         (dir / "data").string(), "--seed", "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back("-");
        return suite::run({.args = args, .dir = dir, .input = script});
    }

    std::string levelData() const {
        return std::filesystem::exists(dir / "data/Level.data")
                   ? suite::readFile(dir / "data/Level.data")
                   : "(none)";
    }

    std::filesystem::path dir;
};

TEST_F(LevelRunTest, AWinOfEachOfTheFirstLevelsUnlocksTheNextAndSavesIt) {
    for (const Win& win : wins) {
        SCOPED_TRACE("level " + std::to_string(win.level));
        std::filesystem::remove(dir / "data/Level.data");
        Finished f = play(win.level, win.level,
                          shifted(win.drags, 0) + std::to_string(winsDecidedBy + 500) + " quit\n");
        EXPECT_EQ(f.ending.words(), "exit 0") << f.err;
        const std::string next = std::to_string(win.level + 1);
        EXPECT_EQ(count(f.out, "CURRENT_LEVEL after saving: " + next + "\n"), 1u) << f.out;
        EXPECT_EQ(levelData(), next);
        EXPECT_FALSE(std::filesystem::exists(dir / "data/Level.data.tmp"));
    }
}

TEST_F(LevelRunTest, ALossOnTheGroundShowsTheBannerOverTheFailedPicture) {
    Finished f = play(1, 1, std::string(level1Loss) + "5000 shot lost.png\n5100 press restart\n");
    EXPECT_EQ(f.ending.words(), "exit 0") << f.err;  // the end screen's Restart was there to press
    EXPECT_EQ(count(f.out, "CURRENT_LEVEL after saving"), 0u);
    EXPECT_EQ(levelData(), "(none)");
    // The banner strip across the foot of the screen, where the end picture lies beneath it.
    EXPECT_EQ(engine::test::pixelAt(dir / "lost.png", 4, 476), (engine::test::Rgb{235, 190, 40}));
}

TEST_F(LevelRunTest, PauseAndResumeSeveralTimesThenPlayOnToAWin) {
    const std::string pauses =
        "300 press pause\n600 press play\n"
        "650 press pause\n"  // while the old buttons still slide out
        "900 press play\n1200 press pause\n1500 press play\n";
    Finished f = play(2, 2, pauses + shifted(wins[1].drags, 1800) + "7000 quit\n");
    EXPECT_EQ(f.ending.words(), "exit 0") << f.err;
    EXPECT_EQ(count(f.out, "CURRENT_LEVEL after saving: 3\n"), 1u) << f.out;
    // Every slid-out button is gone once its slide has ended.
    for (const char* id : {"play", "restart", "menu"}) {
        SCOPED_TRACE(id);
        Finished after = play(2, 2, pauses + "1700 press " + id + "\n");
        EXPECT_EQ(after.ending.words(), "exit 2");
        EXPECT_NE(after.err.find("no visible object with id '" + std::string(id) + "'"),
                  std::string::npos)
            << after.err;
    }
}

TEST_F(LevelRunTest, APauseBeforeTheEndScreenOfAWinStillSavesAndNextOpensLevelTwo) {
    // Decided at 3.3 s; the advert closed, then paused within the 1000 ms before the end screen.
    const std::string script = shifted(wins[0].drags, 0) + "3600 press " + closeAdvert +
                               "\n3800 press pause\n5000 press next\n" +
                               shifted(wins[1].drags, 6300) + "13000 quit\n";
    Finished f = play(1, 1, script);
    EXPECT_EQ(f.ending.words(), "exit 0") << f.err;
    EXPECT_EQ(count(f.out, "CURRENT_LEVEL after saving: 2\n"), 1u) << f.out;
    EXPECT_EQ(count(f.out, "CURRENT_LEVEL after saving: 3\n"), 1u) << f.out;  // level 2 won
    EXPECT_EQ(levelData(), "3");
}

TEST_F(LevelRunTest, ARestartFromThePauseMenuBeforeTheEndScreenLeavesTheWinUnsaved) {
    // As above, but Restart is pressed at 4.0 s, before the end screen would have come.
    const std::string script = shifted(wins[0].drags, 0) + "3600 press " + closeAdvert +
                               "\n3800 press pause\n4000 press restart\n5500 quit\n";
    Finished f = play(1, 1, script);
    EXPECT_EQ(f.ending.words(), "exit 0") << f.err;
    EXPECT_EQ(count(f.out, "interstitial shown"), 1u) << f.out;  // the win was decided
    EXPECT_EQ(count(f.out, "System Memory Used:"), 2u) << f.out;  // the level built again
    EXPECT_EQ(count(f.out, "CURRENT_LEVEL after saving"), 0u) << f.out;
    EXPECT_EQ(levelData(), "(none)");
}

TEST_F(LevelRunTest, APauseBeforeTheEndScreenOfALossThenRestartPlaysTheLevelAfresh) {
    const std::string script = std::string(level1Loss) + "4000 press pause\n5000 press restart\n" +
                               shifted(wins[0].drags, 6300) + "13000 quit\n";
    Finished f = play(1, 1, script);
    EXPECT_EQ(f.ending.words(), "exit 0") << f.err;
    EXPECT_EQ(count(f.out, "System Memory Used:"), 2u) << f.out;  // built twice
    EXPECT_EQ(count(f.out, "CURRENT_LEVEL after saving: 2\n"), 1u) << f.out;
    EXPECT_EQ(levelData(), "2");
}

// The loss of level1Loss shows its end screen between 4600 and 4700 ms. A pause-menu button
// held across it does nothing when it lifts, and the end screen's Restart and Menu work.
TEST_F(LevelRunTest, APauseMenuButtonHeldAcrossTheEndScreenLeavesItsButtonsWorking) {
    struct Case {
        const char* held;  // the pause menu's button, by where it lies
        const char* pressed;
        const char* sign;  // what the press leads to, once
    };
    const Case cases[] = {
        {"210 255", "restart", "Loading screen clean-up called"},  // Play
        {"210 255", "menu", "Volume: "},
        {"160 255", "restart", "Loading screen clean-up called"},  // Restart
        {"110 255", "menu", "Volume: "},                           // Menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " held, then " + c.pressed);
        const std::string script = std::string(level1Loss) + "4000 press pause\n4600 down " +
                                   c.held + "\n4700 up " + c.held + "\n5200 press " + c.pressed +
                                   "\n6500 quit\n";
        Finished f = play(1, 1, script);
        EXPECT_EQ(f.ending.words(), "exit 0") << f.err;
        EXPECT_EQ(count(f.out, c.sign), 1u) << f.out;
        EXPECT_EQ(count(f.out, "System Memory Used:"), 2u) << f.out;  // the level, then one scene
    }
}

TEST_F(LevelRunTest, APressOfPauseHeldAcrossTheEndScreenOpensNoPauseMenu) {
    Finished f = play(1, 1, std::string(level1Loss) + "4600 down 25 17\n4700 up 25 17\n5000 press play\n");
    EXPECT_EQ(f.ending.words(), "exit 2");
    EXPECT_NE(f.err.find("no visible object with id 'play'"), std::string::npos) << f.err;
    Finished restart = play(1, 1, std::string(level1Loss) + "4600 down 25 17\n4700 up 25 17\n" +
                                      "5000 press restart\n6500 quit\n");
    EXPECT_EQ(restart.ending.words(), "exit 0") << restart.err;
    EXPECT_EQ(count(restart.out, "System Memory Used:"), 2u) << restart.out;
}

TEST_F(LevelRunTest, LayoutListsALevelsStartAndRefusesWhatIsNotThere) {
    // The listing itself: level 6's start as built.
    Finished f = suite::run({.args = {KELVORA_RUN, "--layout", "6"}, .dir = dir});
    EXPECT_EQ(f.ending.words(), "exit 0") << f.err;
    EXPECT_EQ(f.out,
              "c1\t160.00\t434.00\t0\t42.00\t42.00\n"
              "c2\t160.00\t392.00\t180\t42.00\t42.00\n"
              "c3\t160.00\t350.00\t90\t42.00\t42.00\n"
              "object\t160.00\t309.00\t0\t40.00\t40.00\n");
    for (const char* level : {"0", "76"}) {
        Finished refused = suite::run({.args = {KELVORA_RUN, "--layout", level}, .dir = dir});
        EXPECT_EQ(refused.ending.words(), "exit 2");
        EXPECT_NE(refused.err.find("--layout " + std::string(level) + ": there is no level"),
                  std::string::npos)
            << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    Finished nowhere =
        suite::run({.args = {KELVORA_RUN, "--start", "Game76", "-"}, .dir = dir, .input = "0 quit\n"});
    EXPECT_EQ(nowhere.ending.words(), "exit 2");
    EXPECT_NE(nowhere.err.find("--start Game76: there is no such scene"), std::string::npos)
        << nowhere.err;
}

}  // namespace
}  // namespace levels::test
