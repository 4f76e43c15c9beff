// The writer of number files: what it leaves beside the file, in it, and whose the file stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/system/replace_file.h"
#include "tests/files.h"
#include "tests/launch.h"
#include "tests/shell/player_rights.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using suite::readFile;

class ReplaceFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("kelvora-replace-" + std::string(info->name()) + "-" +
                                            std::to_string(::getpid()));
        dir = root / "files";
        children = root / "children";
        fs::remove_all(root);
        fs::create_directories(dir);
        fs::create_directories(children);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::set<std::string> entries() const { return suite::entries(dir); }

    fs::path root;
    fs::path dir;       // the files saved, whose names the tests count
    fs::path children;  // the saving children's own folders and output
};

TEST_F(ReplaceFile, IntoAMissingFolderFailsWithTheReasonAndMakesNothing) {
    const FileWrite result = replaceFile(dir / "gone" / "Level.data", 3);
    EXPECT_EQ(result.outcome, FileWrite::failed);
    EXPECT_EQ(result.why, "No such file or directory");
    EXPECT_TRUE(entries().empty());
}

TEST_F(ReplaceFile, RemovesOnlyTheNewFilesThatDeadSavesLeft) {
    const fs::path file = dir / "Level.data";
    write(file, "4");
    write(dir / "elsewhere", "theirs");
    // Of processes that cannot be running: no pid reaches 4194304.
    const std::set<std::string> dead{"Level.data.4194304-deadbeef.tmp", "Level.data.999999999-00000000.tmp"};
    for (const std::string& name : dead) write(dir / name, "5");
    // A live save's, locked; one whose process runs, not yet locked; and names or kinds of file
    // that are not a save's.
    const std::string live = "Level.data.4194305-0badf00d.tmp", running = "Level.data." + std::to_string(::getpid()) + "-0badcafe.tmp";
    write(dir / live, "6");
    write(dir / running, "6");
    const int held = ::open((dir / live).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::set<std::string> kept{"Level.data", "elsewhere", live, running};
    for (const char* name : {"Level.data.tmp", "Level.data.1-DEADBEEF.tmp", "Level.data.x-deadbeef.tmp",
                             "Level.data.12-deadbee.tmp", "Level.data.12-deadbeef.tmp.bak", "Level.data.-deadbeef.tmp",
                             "Other.data.12-deadbeef.tmp", "Level.datax.12-deadbeef.tmp"}) {
        write(dir / name, "7");
        kept.insert(name);
    }
    fs::create_symlink(dir / "elsewhere", dir / "Level.data.4194306-11111111.tmp");
    fs::create_directory(dir / "Level.data.4194307-22222222.tmp");
    ASSERT_EQ(::mkfifo((dir / "Level.data.4194308-33333333.tmp").c_str(), 0644), 0);
    fs::create_hard_link(dir / "elsewhere", dir / "Level.data.4194309-44444444.tmp");  // a name of a file of theirs
    kept.insert({"Level.data.4194306-11111111.tmp", "Level.data.4194307-22222222.tmp",
                 "Level.data.4194308-33333333.tmp", "Level.data.4194309-44444444.tmp"});
    // A create cut between linking its new file to the name and unlinking its own.
    fs::create_hard_link(file, dir / "Level.data.4194310-55555555.tmp");

    EXPECT_EQ(replaceFile(file, 8).outcome, FileWrite::written);
    EXPECT_EQ(entries(), kept);
    EXPECT_EQ(readFile(file), "8");
    EXPECT_EQ(readFile(dir / "elsewhere"), "theirs");
    EXPECT_EQ(fs::hard_link_count(dir / "elsewhere"), 2u);
    ::close(held);
}

TEST_F(ReplaceFile, ASaveByRootLeavesThePlayersFileThePlayers) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can save a file of another user's";
    constexpr uid_t player = 65534;
    const fs::path file = dir / "Level.data";
    write(file, "5");
    if (::chown(dir.c_str(), player, player) != 0 || ::chown(file.c_str(), player, player) != 0) {
        GTEST_SKIP() << "root may not give a file to uid " << player << " here: " << std::strerror(errno);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

    EXPECT_EQ(replaceFile(file, 6).outcome, FileWrite::written);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, player);
    EXPECT_EQ(st.st_gid, player);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(file), "6");
}

// A player's save where the folder is theirs but of mode 0555, so that it takes no new file.
TEST_F(ReplaceFile, InAFolderThatTakesNoNewFileTheNumberGoesInPlaceNeverShorter) {
    if (const std::string why = shell::test::whyModesCannotBite(dir); !why.empty()) GTEST_SKIP() << why;
    const fs::path file = dir / "Level.data";
    const std::string blanks(41, ' ');
    struct Case {
        std::string old;
        std::uint64_t number;
        std::vector<std::string> options;  // the saving child's, besides --as-player
        bool locked;                       // by another game, all through the save
        std::string said, left;
    };
    const std::vector<std::string> none;
    const Case cases[] = {
        {"30", 6, none, false, "written", "06"},
        {"007", 6, none, false, "written", "006"},
        {"+5", 6, none, false, "written", "06"},
        {"6", 10, none, false, "written", "10"},
        {"", 6, none, false, "written", "6"},
        {"12" + blanks, 13, none, false, "written", std::string(41, '0') + "13"},
        // Longer than any number: cut to one.
        {std::string(5000, '7'), 6, none, false, "written", std::string(longestNumberText - 1, '0') + "6"},
        // A file-size limit of the old length: a write that grows the file is cut short there.
        {"9", 10, {"--file-size-limit", "1"}, false, "failed: File too large", "9"},
        // It waits for the lock a while only.
        {"10", 6, none, true, "failed: is locked by another program", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.old.substr(0, 20) + "\" then " + std::to_string(c.number) +
                     (c.locked ? ", locked" : ""));
        fs::permissions(dir, fs::perms::owner_all);
        write(file, c.old);
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        const int other = c.locked ? ::open(file.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        if (c.locked) {
            ASSERT_EQ(::flock(other, LOCK_EX), 0);
        }
        std::vector<std::string> args{KELVORA_TEST_CHILD, "--as-player"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"save", file.string(), std::to_string(c.number)});
        // What it says comes through a pipe, which no file-size limit cuts short.
        suite::Child saver({.args = args, .dir = children, .outputPipe = true});
        const std::optional<std::string> said = saver.readLine();
        const suite::Ending ended = saver.finish();
        if (other >= 0) ::close(other);
        EXPECT_EQ(ended.words(), c.said == "written" ? "exit 0" : "exit 1") << saver.err();
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(readFile(file), c.left);
        EXPECT_EQ(entries(), std::set<std::string>{"Level.data"});
    }
}

TEST_F(ReplaceFile, ACreateLeavesAFileThatIsThereAlready) {
    const fs::path file = dir / "Level.data";
    EXPECT_EQ(createFile(file, 0).outcome, FileWrite::written);
    EXPECT_EQ(readFile(file), "0");
    write(file, "6");
    EXPECT_EQ(createFile(file, 0).outcome, FileWrite::found);
    EXPECT_EQ(readFile(file), "6");
    EXPECT_EQ(entries(), std::set<std::string>{"Level.data"});
}

// The file is judged through the saving child's root, which sees the small disk it mounted
// for itself, while the child holds it.
TEST_F(ReplaceFile, OnAFullDiskTheNumberGoesIntoTheOldFile) {
    struct Case {
        const char* old;
        std::uint64_t number;
        const char* left;
    };
    for (const Case c : {Case{"1", 2, "2"}, Case{"9", 10, "10"}}) {
        SCOPED_TRACE(std::string(c.old) + " then " + std::to_string(c.number));
        const fs::path small = dir / "small";
        fs::create_directories(small);
        suite::Child saver({.args = {KELVORA_TEST_CHILD, "--full-disk", small.string(), c.old, "save",
                                     (small / "Level.data").string(), std::to_string(c.number)},
                            .dir = children,
                            .inputPipe = true,
                            .outputPipe = true});
        const std::optional<std::string> said = saver.readLine();
        std::string left;
        std::set<std::string> names;
        if (said) {
            const fs::path seen = "/proc/" + std::to_string(saver.pid()) + "/root" + small.string();
            left = readFile(seen / "Level.data");
            names = suite::entries(seen);
        }
        saver.closeInput();
        const suite::Ending ended = saver.finish();
        if (ended.exitCode() == suite::cannotSetUp) GTEST_SKIP() << saver.err();
        EXPECT_EQ(ended.words(), "exit 0") << saver.err();
        EXPECT_EQ(said, "written"s);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(names, (std::set<std::string>{"Level.data", "filler"}));  // nothing left beside it
    }
}

TEST_F(ReplaceFile, InAStickyFolderAnotherUsersFileTakesTheNumberInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user's";
    // The folder is one user's, the file another's, open to all, as in a shared folder.
    const fs::path shared = dir / "shared", file = shared / "Level.data";
    fs::create_directory(shared);
    write(file, "1");
    if (::chown(shared.c_str(), 1000, 1000) != 0 || ::chown(file.c_str(), 1001, 1001) != 0) {
        GTEST_SKIP() << "root may not give files away here: " << std::strerror(errno);
    }
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    // A third user, who owns neither: root's uid, so that it reaches the folder, and none of
    // root's overrides.
    const suite::Finished saved =
        suite::run({.args = {KELVORA_TEST_CHILD, "--as-third-user", "save", file.string(), "2"}, .dir = children});
    if (saved.ending.exitCode() == suite::cannotSetUp) GTEST_SKIP() << saved.err;
    EXPECT_EQ(saved.ending.words(), "exit 0") << saved.err;
    EXPECT_EQ(saved.out, "written\n");
    EXPECT_EQ(readFile(file), "2");
    EXPECT_EQ(fs::status(file).permissions(), static_cast<fs::perms>(0666));
    EXPECT_EQ(suite::entries(shared), std::set<std::string>{"Level.data"});
}

// An access ACL: the owner rw-, user 1000 rw-, the group r--, a mask of rw-, others nothing.
std::string aclGivingUser1000ReadAndWrite() {
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    constexpr std::uint32_t none = 0xffffffff;
    const Entry entries[] = {{0x01, 6, none}, {0x02, 6, 1000}, {0x04, 4, none}, {0x10, 6, none}, {0x20, 0, none}};
    std::string blob(4, '\0');
    blob[0] = 2;  // the format's version, little-endian
    for (const Entry& e : entries) blob.append(reinterpret_cast<const char*>(&e), sizeof e);
    return blob;
}

std::string attribute(const fs::path& file, const char* name) {
    char value[256];
    const ssize_t n = ::getxattr(file.c_str(), name, value, sizeof value);
    return n < 0 ? std::string("(none: ") + std::strerror(errno) + ")" : std::string(value, static_cast<std::size_t>(n));
}

TEST_F(ReplaceFile, KeepsTheFilesAclAndExtendedAttributes) {
    const fs::path file = dir / "Level.data";
    write(file, "4");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string acl = aclGivingUser1000ReadAndWrite();
    if (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
        ::setxattr(file.c_str(), "user.kelvora", "x", 1, 0) != 0) {
        GTEST_SKIP() << "this file system takes no ACL or extended attribute: " << std::strerror(errno);
    }
    const std::string aclBefore = attribute(file, "system.posix_acl_access");
    const fs::perms modeBefore = fs::status(file).permissions();

    EXPECT_EQ(replaceFile(file, 5).outcome, FileWrite::written);
    EXPECT_EQ(readFile(file), "5");
    EXPECT_EQ(attribute(file, "system.posix_acl_access"), aclBefore);
    EXPECT_EQ(attribute(file, "user.kelvora"), "x");
    EXPECT_EQ(fs::status(file).permissions(), modeBefore);  // the mask as it was: the group may not write
}

// A first run's file gets what any program's open(..., 0666) gets in that folder.
TEST_F(ReplaceFile, AFirstFileGetsTheModeTheUmaskGivesANewFile) {
    const fs::path file = dir / "Level.data";
    struct Case {
        mode_t umask, mode;
    };
    for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}}) {
        SCOPED_TRACE("umask 0" + std::to_string(c.umask / 8) + std::to_string(c.umask % 8));
        fs::remove(file);
        const mode_t before = ::umask(c.umask);
        const FileWrite made = createFile(file, 0);
        ::umask(before);
        EXPECT_EQ(made.outcome, FileWrite::written) << made.why;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(entries(), std::set<std::string>{"Level.data"});
    }
}

// A folder whose default ACL lets user 1000 read and write what is made in it: the first file
// keeps that (mask rw-), as it would from open(..., 0666), whatever the umask says of the group,
// and that user's win is saved.
TEST_F(ReplaceFile, AFirstFileInAFolderWithADefaultAclGetsWhatTheAclGives) {
    const std::string acl = aclGivingUser1000ReadAndWrite();
    if (::setxattr(dir.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
        GTEST_SKIP() << "this file system takes no default ACL: " << std::strerror(errno);
    }
    const fs::path file = dir / "Level.data";
    const mode_t before = ::umask(022);
    const FileWrite made = createFile(file, 0);
    ::umask(before);
    ASSERT_EQ(made.outcome, FileWrite::written) << made.why;
    EXPECT_EQ(attribute(file, "system.posix_acl_access"), acl);
    EXPECT_EQ(fs::status(file).permissions(), static_cast<fs::perms>(0660));  // the group's bits are the mask

    if (::geteuid() != 0) GTEST_SKIP() << "only root can save as the user the ACL names";
    // That user's save goes in place, as the folder takes no new file of theirs. The folder is
    // handed over open: the path to it may lead through folders closed to that user.
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const suite::Finished saved =
        suite::run({.args = {KELVORA_TEST_CHILD, "--uid", "1000", "save", "/proc/self/fd/3/Level.data", "2"},
                    .dir = children,
                    .handOver = {{folder, 3}}});
    ::close(folder);
    if (saved.ending.exitCode() == suite::cannotSetUp) GTEST_SKIP() << saved.err;
    EXPECT_EQ(saved.ending.words(), "exit 0") << saved.out << saved.err;
    EXPECT_EQ(readFile(file), "2");
}

// Another user's link in a shared sticky folder, which the kernel will not follow for root
// where it guards such links: the save may not write through it either, nor replace it.
TEST_F(ReplaceFile, ALinkTheKernelWillNotFollowIsNeitherFollowedNorReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user's";
    if (readFile("/proc/sys/fs/protected_symlinks") != "1\n") {
        GTEST_SKIP() << "the kernel guards no links here (fs.protected_symlinks is not 1)";
    }
    const fs::path shared = dir / "shared", outside = dir / "outside", link = shared / "Level.data";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    write(outside, "1");
    fs::create_symlink(outside, link);
    if (::lchown(link.c_str(), 1000, 1000) != 0) GTEST_SKIP() << "root may not give a link away here";
    const int probe = ::open(link.c_str(), O_RDONLY | O_CLOEXEC);
    if (probe >= 0) ::close(probe);
    ASSERT_LT(probe, 0) << "the kernel followed it";

    const FileWrite result = replaceFile(link, 2);
    EXPECT_EQ(result.outcome, FileWrite::kept);
    EXPECT_EQ(result.why, "cannot be read (Permission denied)");
    EXPECT_EQ(readFile(outside), "1");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(suite::entries(shared), std::set<std::string>{"Level.data"});
}

}  // namespace
}  // namespace engine::test
