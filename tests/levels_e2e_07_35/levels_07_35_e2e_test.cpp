// Levels 12 and 26 won by dragging, played through kelvora-run from the level's own scene with
// the level the highest unlocked, so that the win unlocks the next one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/launch.h"

namespace {

namespace fs = std::filesystem;

struct Win {
    int level;
    const char* script;  // found by trying; each ends well after the win is shown
};

const Win wins[] = {
    // c2 off to the right, then c1 off to the left: p1 drops onto the goal platform with the
    // target on it, and once it has touched the platform it can be pulled out from under.
    {12,
     "500 drag 205 434 300 400 400\n"
     "1500 drag 110 434 20 420 150\n"
     "3500 drag 180 450 330 430 150\n"
     "9500 quit\n"},
    // p2 can never be dragged, so the stack goes as a whole: t3, pushed slowly along the goal
    // platform, shoves everything off its left end, and the ball drops back onto it.
    {26,
     "1000 drag 202 445 59 448 2500\n"
     "12000 quit\n"},
};

TEST(Levels07To35, WonByDraggingUnlocksTheNextLevel) {
    for (const Win& win : wins) {
        SCOPED_TRACE("level " + std::to_string(win.level));
        fs::path dir = fs::temp_directory_path() / ("kelvora-levels-07-35-" +
                                                    std::to_string(win.level) + "-" +
                                                    std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "documents");
        const suite::Finished run =
            suite::run({.args = {KELVORA_RUN, "--seed", "1", "--data-dir", (dir / "documents").string(), "--start",
                                 "Game" + std::to_string(win.level), "--level", std::to_string(win.level), "-"},
                        .dir = dir,
                        .input = win.script});
        fs::remove_all(dir);
        EXPECT_EQ(run.ending.words(), "exit 0") << run.err;
        EXPECT_NE(run.out.find("CURRENT_LEVEL after saving: " + std::to_string(win.level + 1)),
                  std::string::npos)
            << run.out;
    }
}

}  // namespace
