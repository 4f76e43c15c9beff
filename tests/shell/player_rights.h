#pragma once
// Where permissions count, a test run as root proves nothing: root reads, writes and makes
// files whatever their modes say. A child that is to meet them as a player does is started as
// kelvora-test-child --as-player, which drops the capabilities that pass them by and keeps
// root's uid, so that it still reaches the build tree and a test folder under a 0700 home or
// TMPDIR.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/launch.h"

namespace shell::test {

// Empty when a child started --as-player meets file modes as a player does (tried on a file of
// mode 000 in `folder`, which is left as it was), else why the test that needs it must skip.
inline std::string whyModesCannotBite(const std::filesystem::path& folder) {
    const std::filesystem::path probing = folder / "mode-000-probe", probe = probing / "probe";
    std::filesystem::create_directory(probing);
    const int made = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0);
    if (made < 0) {
        const std::string why = std::string("can't make a probe file: ") + std::strerror(errno);
        std::filesystem::remove_all(probing);
        return why;
    }
    ::close(made);
    const suite::Finished read =
        suite::run({.args = {KELVORA_TEST_CHILD, "--as-player", "exec", "cat", probe.string()}, .dir = probing});
    std::filesystem::remove_all(probing);
    if (read.ending.exitCode() == suite::cannotSetUp) return read.err;
    if (read.ending.words() == "exit 0") {
        return "a file of mode 000 still opens for reading (a file system that ignores modes?)";
    }
    EXPECT_EQ(read.ending.words(), "exit 1") << "cat, on a file it may not read: " << read.err;
    return "";
}

}  // namespace shell::test
