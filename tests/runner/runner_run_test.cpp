// kelvora-run end to end: what it refuses before the game starts, the pictures it writes, and
// how it ends: nothing left in the temporary directory, and promptly on SIGINT or SIGTERM.
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/files.h"
#include "tests/launch.h"

namespace runner::test {
namespace {

using suite::count;
using suite::Finished;
using suite::readFile;

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kelvora-runner-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(tmp());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The runs' own temporary directory (the launcher's TMPDIR for them), to see what they
    // leave there.
    std::filesystem::path tmp() const { return dir / "tmp"; }
    std::vector<std::filesystem::path> leftInTmp() const {
        return {std::filesystem::directory_iterator(tmp()), std::filesystem::directory_iterator()};
    }

    Finished run(std::vector<std::string> args, const std::string& script) {
        args.insert(args.begin(), KELVORA_RUN);
        args.push_back("-");
        return suite::run({.args = args, .dir = dir, .input = script});
    }

    std::filesystem::path dir;
};

struct RefusedCase {
    std::vector<std::string> options;
    const char* script;
    const char* message;  // a part of stderr
};

TEST_F(RunnerTest, RefusesABadScriptOrOptionBeforeTheGameStarts) {
    const RefusedCase cases[] = {
        {{}, "0 shot a.png\n10 tap 1\n", "standard input: line 2: 'tap' takes X Y, got 1"},
        {{}, "0 shot a.png\n\n# x\n5 jump\n", "line 4: unknown verb 'jump'"},
        {{}, "0 shot a.png\n0 move 1e300 10\n", "standard input: line 2: coordinate 1e300"},
        {{}, "0 shot a.png\n0 drag 1 1 2 2 1e12\n", "standard input: line 2: a drag can't last 1e12 ms"},
        {{"--window", "320by480"}, "0 quit\n", "--window takes WxH"},
        {{"--window", "0x480"}, "0 quit\n", "--window 0x480"},
        {{"--seed", "-1"}, "0 quit\n", "--seed must be a whole number"},
        {{"--speed", "2"}, "0 quit\n", "unknown option --speed"},
        {{"--data-dir"}, "0 quit\n", "no script given"},  // "-" was taken as its folder
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.message);
        Finished f = run(c.options, c.script);
        EXPECT_EQ(f.ending.words(), "exit 2");
        EXPECT_NE(f.err.find(c.message), std::string::npos) << f.err;
        EXPECT_EQ(f.out, "");
        EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));  // the game never ran
    }
}

// A Unix socket's file in `folder`, bound through the open folder: an address holds only 108
// bytes of path, fewer than the folder's may have.
bool makeSocket(const std::filesystem::path& folder, const char* name) {
    const int at = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d/%s", at, name);
    const bool bound = at >= 0 && fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    close(at);
    return bound;
}

struct ScriptSourceCase {
    const char* shell;    // starts the runner as "$@" with the script to add
    const char* message;  // the whole of stderr but the program's name; empty: accepted
};

// What /dev/zero or a folder gave: a run of an empty script, after a gigabyte of reading.
TEST_F(RunnerTest, TakesTheScriptFromARegularFileAPipeOrStandardInputOfASaneSize) {
    std::ofstream(dir / "quit.txt") << "0 quit\n";
    ASSERT_TRUE(makeSocket(dir, "socket"));
    const ScriptSourceCase cases[] = {
        {"exec \"$@\" .", "the script . is a directory, not a regular file or a pipe"},
        {"exec \"$@\" socket", "the script socket is a socket, not a regular file or a pipe"},  // open refuses it
        {"exec \"$@\" /dev/zero", "the script /dev/zero is a character device, not a regular file or a pipe"},
        {"exec \"$@\" - </dev/zero", "standard input is larger than 64 MiB"},
        {"exec \"$@\" no-such.txt", "can't read the script no-such.txt: No such file or directory"},
        {"exec \"$@\" quit.txt", ""},
        {"mkfifo fifo && { cat quit.txt >fifo & } && exec \"$@\" fifo", ""},
        {"cat quit.txt | exec \"$@\" -", ""},
    };
    for (const ScriptSourceCase& c : cases) {
        SCOPED_TRACE(c.shell);
        Finished f = suite::run(
            {.args = {"sh", "-c", c.shell, "sh", KELVORA_RUN, "--start", "Game1", "--level", "1"}, .dir = dir});
        if (*c.message) {
            EXPECT_EQ(f.ending.words(), "exit 2");
            EXPECT_EQ(f.err, "kelvora-run: " + std::string(c.message) + "\n");
            EXPECT_EQ(f.out, "");
        } else {
            EXPECT_EQ(f.ending.words(), "exit 0") << f.err;
        }
        EXPECT_EQ(leftInTmp(), std::vector<std::filesystem::path>{});
    }
}

// The name is made a script and a folder by turns while the runner starts: what it judges is
// what it opened, never a folder read as the file the name was a moment before.
TEST_F(RunnerTest, JudgesTheScriptItOpenedNotWhatItsNameWasBefore) {
    std::ofstream(dir / "bad.txt") << "0 jump\n";  // refused before the game starts: quick runs
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        std::error_code ignored;
        for (bool file = true; !done; file = !file) {
            std::filesystem::create_symlink(file ? "bad.txt" : ".", dir / "next", ignored);
            std::filesystem::rename(dir / "next", dir / "script", ignored);
        }
    });
    const std::set<std::string> judged = {
        "kelvora-run: script: line 1: unknown verb 'jump'\n",
        "kelvora-run: the script script is a directory, not a regular file or a pipe\n",
    };
    for (int i = 0; i < 100 && !HasFailure(); ++i) {
        Finished f = suite::run({.args = {KELVORA_RUN, "script"}, .dir = dir});
        EXPECT_EQ(f.ending.words(), "exit 2");
        EXPECT_EQ(judged.count(f.err), 1u) << f.err;
    }
    done = true;
    swapper.join();
}

TEST_F(RunnerTest, PressOfAnIdNotShownStopsNamingTheIdAndLine) {
    Finished f = run({}, "0 shot a.png\n100 press NoSuchButton\n200 shot b.png\n");
    EXPECT_EQ(f.ending.words(), "exit 2");
    EXPECT_NE(f.err.find("line 2: no visible object with id 'NoSuchButton'"), std::string::npos) << f.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "a.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "b.png"));
}

TEST_F(RunnerTest, ShotsHaveTheWindowSize) {
    const std::pair<int, int> windows[] = {{320, 480}, {640, 960}, {500, 500}};
    for (auto [w, h] : windows) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        std::filesystem::remove(dir / "shot.png");
        Finished f = run({"--window", size, "--seed", "3", "--data-dir", (dir / "docs").string()},
                         "# the first frame\n0 shot shot.png\n50 quit\n1000 shot late.png\n");
        EXPECT_EQ(f.ending.words(), "exit 0") << f.err;
        SDL_Surface* shot = IMG_Load((dir / "shot.png").c_str());
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        EXPECT_EQ(shot->w, w);
        EXPECT_EQ(shot->h, h);
        SDL_FreeSurface(shot);
        EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));  // after the quit
    }
}

struct ShotCase {
    const char* name;
    const char* shell;  // what the shell does before it starts the runner
    const char* file;
};

// SDL_image's own writing passed over a failed write: a full device, or a disk that fills up
// half way through the picture (a file size limit makes the same short write), were a success.
// Past the limit, SIGXFSZ killed the runner unless it was started with the signal ignored.
TEST_F(RunnerTest, AShotThatCannotBeWrittenWholeEndsTheRun) {
    const ShotCase cases[] = {
        {"a full device", "", "/dev/full"},
        {"a short write", "ulimit -f 16 && trap '' XFSZ && ", "cut.png"},  // 8 kB of some 50 kB
        {"a file size limit", "ulimit -f 4 && ", "cut.png"},               // 2 kB
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        Finished f = suite::run({.args = {"sh", "-c", std::string(c.shell) + "exec \"$@\"", "sh", KELVORA_RUN, "-"},
                                 .dir = dir,
                                 .input = std::string("0 shot ") + c.file + "\n100 shot late.png\n"});
        EXPECT_EQ(f.ending.words(), "exit 1");
        EXPECT_NE(f.err.find(std::string("line 1: can't write the picture ") + c.file + ": "), std::string::npos)
            << f.err;
        EXPECT_EQ(count(f.err, "\n"), 1u) << f.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "cut.png"));  // not left cut short
        EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
        EXPECT_EQ(leftInTmp(), std::vector<std::filesystem::path>{});
    }
}

// Every line lost, and the run went on to exit 0 as if it had been said.
TEST_F(RunnerTest, AStandardOutputThatCannotBeWrittenEndsTheRunInOneLine) {
    const std::vector<std::string> cases[] = {
        {"--start", "Game1", "--level", "1", "-"},  // the level's memory report at its start
        {"--layout", "1"},
        {"--help"},
    };
    for (const std::vector<std::string>& options : cases) {
        SCOPED_TRACE(options.front());
        std::filesystem::remove(dir / "late.png");
        std::vector<std::string> args = {"sh", "-c", "exec \"$@\" >/dev/full", "sh", KELVORA_RUN};
        args.insert(args.end(), options.begin(), options.end());
        Finished f = suite::run({.args = args, .dir = dir, .input = "1000 shot late.png\n"});
        EXPECT_EQ(f.ending.words(), "exit 1");
        EXPECT_EQ(f.err, "kelvora-run: can't write standard output: No space left on device\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));  // the run ended with the line
        EXPECT_EQ(leftInTmp(), std::vector<std::filesystem::path>{});
    }
}

struct EndCase {
    const char* script;
    const char* ended;
};

TEST_F(RunnerTest, RemovesItsDocumentsFolderHoweverTheRunEnds) {
    const EndCase cases[] = {
        {"0 quit\n", "exit 0"},
        {"0 tap 160 240\n", "exit 0"},                // after the last line
        {"0 press NoSuchButton\n", "exit 2"},
        {"0 shot no-such-folder/a.png\n", "exit 1"},  // the engine's error
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.script);
        Finished f = run({"--start", "Game1", "--level", "1"}, c.script);
        EXPECT_EQ(f.ending.words(), c.ended) << f.err;
        EXPECT_EQ(leftInTmp(), std::vector<std::filesystem::path>{});
    }
}

// The folder is made once the signals are caught: a sign the run started, and no guess at how
// long that takes on a busy machine.
TEST_F(RunnerTest, StopSignalEndsTheRunAndRemovesItsDocumentsFolder) {
    std::ofstream(dir / "day.txt") << "86400000 quit\n";  // a day of a level: seconds of running
    const std::pair<int, const char*> signals[] = {{SIGINT, "killed by signal 2 (Interrupt)"},
                                                   {SIGTERM, "killed by signal 15 (Terminated)"},
                                                   {SIGHUP, "killed by signal 1 (Hangup)"},
                                                   {SIGQUIT, "killed by signal 3 (Quit)"}};
    for (const auto& [signal, ended] : signals) {
        SCOPED_TRACE(ended);
        // No core file from the SIGQUIT.
        suite::Child game({.args = {KELVORA_TEST_CHILD, "--no-core", "exec", KELVORA_RUN, "--start", "Game43",
                                    "--level", "43", (dir / "day.txt").string()},
                           .dir = dir});
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (leftInTmp().empty() && game.running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(leftInTmp().size(), 1u) << "the run made no documents folder\n" << game.err();
        game.signal(signal);
        const std::optional<suite::Ending> ending = game.wait(std::chrono::seconds(60));
        ASSERT_TRUE(ending) << "still running";
        EXPECT_EQ(ending->words(), ended) << game.err();
        EXPECT_EQ(leftInTmp(), std::vector<std::filesystem::path>{});
    }
}

// `kelvora-run ... | head -1`: level 43 writes a line every tick, and the one after the reader
// has gone ends the run, by SIGPIPE as the shell expects, once the folder is gone.
TEST_F(RunnerTest, AClosedOutputPipeEndsTheRunAndRemovesItsDocumentsFolder) {
    std::ofstream(dir / "day.txt") << "86400000 quit\n";
    suite::Child game({.args = {KELVORA_RUN, "--start", "Game43", "--level", "43", (dir / "day.txt").string()},
                       .dir = dir,
                       .outputPipe = true});
    ASSERT_TRUE(game.readLine()) << "no line came\n" << game.err();
    game.closeOutput();
    const std::optional<suite::Ending> ending = game.wait(std::chrono::seconds(60));
    ASSERT_TRUE(ending) << "still running";
    EXPECT_EQ(ending->words(), "killed by signal 13 (Broken pipe)");
    EXPECT_EQ(leftInTmp(), std::vector<std::filesystem::path>{});
    EXPECT_EQ(game.err(), "");
}

// The runner's assets are the folder beside it: a copy of the program beside a copy of the
// folder whose explode.wav holds text.
TEST_F(RunnerTest, ReportsABrokenSoundOnce) {
    std::filesystem::create_directories(dir / "bin/assets");
    for (const auto& asset : std::filesystem::directory_iterator(KELVORA_ASSET_DIR))
        std::filesystem::create_symlink(asset.path(), dir / "bin/assets" / asset.path().filename());
    std::filesystem::remove(dir / "bin/assets/explode.wav");
    std::ofstream(dir / "bin/assets/explode.wav") << "not a sound\n";
    std::error_code linked;
    std::filesystem::create_hard_link(KELVORA_RUN, dir / "bin/kelvora-run", linked);
    if (linked) std::filesystem::copy_file(KELVORA_RUN, dir / "bin/kelvora-run");

    // The level is built twice: the restart makes its sounds again.
    Finished f = suite::run({.args = {(dir / "bin/kelvora-run").string(), "--start", "Game1", "--level", "1", "-"},
                             .dir = dir,
                             .input = "300 press pause\n600 press restart\n2000 quit\n"});
    EXPECT_EQ(f.ending.words(), "exit 0") << f.err;
    ASSERT_EQ(count(f.out, "System Memory Used:"), 2u) << f.out;
    EXPECT_EQ(f.err.rfind("audio: cannot read " + (dir / "bin/assets/explode.wav").string() + ": ", 0), 0u)
        << f.err;
    EXPECT_EQ(count(f.err, "\n"), 1u) << f.err;
}

}  // namespace
}  // namespace runner::test
