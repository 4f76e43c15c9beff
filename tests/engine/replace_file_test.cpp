// The writer of number files: what it leaves beside the file, in it, and whose the file stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/system/replace_file.h"
#include "tests/runner/run_program.h"
#include "tests/shell/player_rights.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using runner::test::readFile;

class ReplaceFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("kelvora-replace-" + std::string(info->name()) + "-" +
                                           std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::set<std::string> entries() const { return runner::test::entries(dir); }

    fs::path dir;
};

TEST_F(ReplaceFile, IntoAMissingFolderFailsWithTheReasonAndMakesNothing) {
    const FileWrite result = replaceFile(dir / "gone" / "Level.data", "3");
    EXPECT_EQ(result.outcome, FileWrite::failed);
    EXPECT_EQ(result.why, "No such file or directory");
    EXPECT_TRUE(entries().empty());
}

TEST_F(ReplaceFile, RemovesOnlyTheNewFilesThatDeadSavesLeft) {
    const fs::path file = dir / "Level.data";
    write(file, "4");
    write(dir / "elsewhere", "theirs");
    const std::set<std::string> dead{"Level.data.123-deadbeef.tmp", "Level.data.9-00000000.tmp"};
    for (const std::string& name : dead) write(dir / name, "5");
    // A live save's, and names or kinds of file that are not a save's.
    const std::string live = "Level.data.77-0badf00d.tmp";
    write(dir / live, "6");
    const int held = ::open((dir / live).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::set<std::string> kept{"Level.data", "elsewhere", live};
    for (const char* name : {"Level.data.tmp", "Level.data.1-DEADBEEF.tmp", "Level.data.x-deadbeef.tmp",
                             "Level.data.12-deadbee.tmp", "Level.data.12-deadbeef.tmp.bak", "Level.data.-deadbeef.tmp",
                             "Other.data.12-deadbeef.tmp", "Level.datax.12-deadbeef.tmp"}) {
        write(dir / name, "7");
        kept.insert(name);
    }
    fs::create_symlink(dir / "elsewhere", dir / "Level.data.5-11111111.tmp");
    fs::create_directory(dir / "Level.data.6-22222222.tmp");
    ASSERT_EQ(::mkfifo((dir / "Level.data.7-33333333.tmp").c_str(), 0644), 0);
    kept.insert({"Level.data.5-11111111.tmp", "Level.data.6-22222222.tmp", "Level.data.7-33333333.tmp"});

    EXPECT_EQ(replaceFile(file, "8").outcome, FileWrite::written);
    EXPECT_EQ(entries(), kept);
    EXPECT_EQ(readFile(file), "8");
    EXPECT_EQ(readFile(dir / "elsewhere"), "theirs");
    ::close(held);
}

TEST_F(ReplaceFile, ASaveByRootLeavesThePlayersFileThePlayers) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can save a file of another user's";
    constexpr uid_t player = 65534;
    const fs::path file = dir / "Level.data";
    write(file, "5");
    ASSERT_EQ(::chown(dir.c_str(), player, player), 0);
    ASSERT_EQ(::chown(file.c_str(), player, player), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

    EXPECT_EQ(replaceFile(file, "6").outcome, FileWrite::written);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, player);
    EXPECT_EQ(st.st_gid, player);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(file), "6");
}

TEST_F(ReplaceFile, InAFolderThatTakesNoNewFileTheNumberGoesInPlaceNeverShorter) {
    if (const std::string why = shell::test::whyModesCannotBite(dir); !why.empty()) GTEST_SKIP() << why;
    const fs::path file = dir / "Level.data";
    const std::string blanks(41, ' ');
    struct Case {
        std::string old, digits, left;
    };
    const Case cases[] = {
        {"30", "6", "06"},
        {"007", "6", "006"},
        {"+5", "6", "06"},
        {"6", "10", "10"},
        {"", "6", "6"},
        {"12" + blanks, "13", std::string(41, '0') + "13"},
        {std::string(5000, '7'), "6", std::string(longestNumberText - 1, '0') + "6"},  // cut to a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.old.substr(0, 20) + "\" then " + c.digits);
        fs::permissions(dir, fs::perms::owner_all);
        write(file, c.old);
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (!shell::test::dropPermissionOverrides().empty()) ::_exit(126);
            ::_exit(replaceFile(file, c.digits).outcome == FileWrite::written ? 0 : 1);
        }
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(readFile(file), c.left);
        EXPECT_EQ(entries(), std::set<std::string>{"Level.data"});
    }
}

}  // namespace
}  // namespace engine::test
