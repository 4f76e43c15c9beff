// Levels 36 to 75 played through kelvora-run: the win of level 74 that unlocks the last level,
// the win of level 75 that unlocks and saves nothing and offers no Next, and the position
// read-outs that only levels 43 and 44 write.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/files.h"
#include "tests/launch.h"

namespace {

using suite::Finished;
namespace fs = std::filesystem;

// Seed 2 draws the interstitial as the advert of a win, so a win shows in the console as
// "interstitial shown" even where it saves nothing (level 75).
constexpr const char* seed = "2";

// Drags that win, found by trying: each pulls a piece that has touched the goal platform off
// to the side, until the target stands alone on the platform.
constexpr const char* winLevel74 =
    "500 drag 160 434 320 434 400\n"
    "2000 drag 185 434 330 434 400\n"
    "3500 drag 200 434 330 434 400\n"
    "5000 drag 138 434 -10 434 400\n"
    "6000 drag 200 450 330 450 400\n";
constexpr const char* winLevel75 =
    "216 drag 113 413 17 414 156\n"
    "1200 drag 160 434 272 437 2372\n";
// By 11 s both wins have shown their advert; this taps its close mark.
constexpr const char* closeAdvert = "11000 tap 293 27\n";

class Levels36To75 : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("kelvora-levels-36-75-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "documents");
    }
    void TearDown() override { fs::remove_all(dir); }

    Finished play(const std::string& scene, int currentLevel, const std::string& script) {
        return suite::run({.args = {KELVORA_RUN, "--seed", seed, "--data-dir", (dir / "documents").string(),
                                    "--start", scene, "--level", std::to_string(currentLevel), "-"},
                           .dir = dir,
                           .input = script});
    }

    fs::path progressFile() const { return dir / "documents" / "Level.data"; }

    fs::path dir;
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(Levels36To75, WinOfLevel74UnlocksLevel75AndNextOpensItsLoadingScreen) {
    const std::string won = std::string(winLevel74) + closeAdvert + "11500 press next\n";
    struct Case {
        const char* after;  // what follows Next
        const char* ended;
    };
    // Half a second after Next the loading screen stands (no level, so no pause button); a
    // second after it, level 75 is built: c12 is a crate that only level 75 has.
    const Case cases[] = {{"12000 press pause\n", "exit 2"}, {"12800 press c12\n13000 quit\n", "exit 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        fs::remove(progressFile());
        Finished f = play("Game74", 74, won + c.after);
        EXPECT_EQ(f.ending.words(), c.ended) << f.err;
        EXPECT_TRUE(contains(f.out, "CURRENT_LEVEL after saving: 75\n")) << f.out;
        EXPECT_EQ(suite::readFile(progressFile()), "75");
    }
}

TEST_F(Levels36To75, WinOfLevel75ShowsRestartAndMenuOnlyAndLeavesProgressAlone) {
    struct Case {
        const char* button;
        const char* ended;  // exit 2: the runner found no such button to press
    };
    const Case cases[] = {{"restart", "exit 0"}, {"menu", "exit 0"}, {"next", "exit 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::ofstream(progressFile()) << "75";
        const auto written = fs::last_write_time(progressFile()) - std::chrono::hours(1);
        fs::last_write_time(progressFile(), written);

        Finished f = play("Game75", 75,
                          std::string(winLevel75) + closeAdvert + "11500 press " + c.button +
                              "\n11600 quit\n");
        EXPECT_TRUE(contains(f.out, "interstitial shown")) << "level 75 was not won: " << f.out;
        EXPECT_EQ(f.ending.words(), c.ended) << f.err;
        EXPECT_FALSE(contains(f.out, "CURRENT_LEVEL after saving")) << f.out;
        EXPECT_EQ(suite::readFile(progressFile()), "75");
        EXPECT_EQ(fs::last_write_time(progressFile()), written) << "Level.data was rewritten";
    }
}

struct ReadOuts {
    int pairs = 0;
    bool inOrder = true;  // every "object.y" line followed by its "position" line
    std::vector<std::string> faults;
};

// "object.y = N actual = Y" then "position 436 actual = 436": N is Y rounded up, and the
// ball's rest height on the platform (top 455, radius 19) is a whole 436.
ReadOuts readOuts(const std::string& console) {
    ReadOuts r;
    std::istringstream lines(console);
    bool expectPosition = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("object.y = ", 0) == 0) {
            if (expectPosition) r.inOrder = false;
            expectPosition = true;
            int rounded = 0;
            double actual = 0;
            if (std::sscanf(line.c_str(), "object.y = %d actual = %lf", &rounded, &actual) != 2 ||
                rounded != int(std::ceil(actual)))
                r.faults.push_back(line);
        } else if (line.rfind("position ", 0) == 0) {
            if (!expectPosition) r.inOrder = false;
            expectPosition = false;
            ++r.pairs;
            if (line != "position 436 actual = 436") r.faults.push_back(line);
        }
    }
    return r;
}

TEST_F(Levels36To75, OnlyLevels43And44WriteTheirReadOutsEveryFrame) {
    for (int level = 36; level <= 75; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Finished f = play("Game" + std::to_string(level), level, "1000 quit\n");
        ASSERT_EQ(f.ending.words(), "exit 0") << f.err;
        ReadOuts r = readOuts(f.out);
        if (level == 43 || level == 44) {
            EXPECT_NEAR(r.pairs, 60, 1) << "one pair a frame, 60 frames a second";
            EXPECT_TRUE(r.inOrder);
            for (const std::string& fault : r.faults) ADD_FAILURE() << fault;
        } else {
            EXPECT_EQ(r.pairs, 0);
            EXPECT_FALSE(contains(f.out, "object.y = "));
        }
    }
}

}  // namespace
