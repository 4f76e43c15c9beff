// Each level won by a player: the script kelvora-play found for it (scripts/levelNN.txt),
// played through kelvora-run from the level's own scene, must end in the win.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/launch.h"

namespace {

namespace fs = std::filesystem;

// As kelvora-play plays: the seed also picks the interstitial as the advert of a win, the
// only sign of a win of level 75, which saves nothing.
constexpr const char* seed = "2";

class Playability : public ::testing::TestWithParam<int> {};

TEST_P(Playability, ItsScriptWinsTheLevel) {
    const int level = GetParam();
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    const fs::path script = fs::path(KELVORA_PLAY_SCRIPTS) / name;
    if (!fs::exists(script)) GTEST_SKIP() << "no winning script for level " << level;

    const fs::path dir = fs::temp_directory_path() / ("kelvora-playability-" + std::to_string(level) +
                                                      "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "documents");
    const suite::Finished run =
        suite::run({.args = {KELVORA_RUN, "--seed", seed, "--data-dir", (dir / "documents").string(), "--start",
                             "Game" + std::to_string(level), "--level", std::to_string(level), script.string()},
                    .dir = dir});
    fs::remove_all(dir);

    EXPECT_EQ(run.ending.words(), "exit 0") << run.err;
    const std::string sign = level < 75
                                 ? "CURRENT_LEVEL after saving: " + std::to_string(level + 1) + "\n"
                                 : "interstitial shown";
    EXPECT_NE(run.out.find(sign), std::string::npos) << "not won:\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, Playability, ::testing::Range(1, 76),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
