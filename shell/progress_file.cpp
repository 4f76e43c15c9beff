#include "shell/progress_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/app.h"
#include "engine/system/console.h"
#include "engine/system/files.h"
#include "engine/system/replace_file.h"
#include "shell/director.h"

namespace shell {
namespace {

constexpr int firstLevel = 1;
constexpr int lastLevel = 75;
// A level number with white space around it, and leading zeros from a save in place.
constexpr std::size_t mostBytes = engine::longestNumberText;
constexpr const char* fromLevelOne = "playing from level 1, and ";

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// The text as a whole decimal number, blanks around it allowed; huge values saturate.
std::optional<long long> wholeNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    long long value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec ==
        std::errc::result_out_of_range) {
        value = std::numeric_limits<long long>::max();
    }
    return negative ? -value : value;
}

// What a text that gives no level from 0 to 75 holds, for the line that says so.
std::string whatItHolds(std::string_view text, std::optional<long long> number) {
    if (text.size() > mostBytes) {
        return "holds more than " + std::to_string(mostBytes) + " bytes, no level number";
    }
    if (text.empty()) return "is empty";
    constexpr std::size_t mostShown = 32;  // a line, not a screenful
    std::string shown(trimmed(text));
    if (shown.size() > mostShown) shown = shown.substr(0, mostShown) + "...";
    if (number) return "holds " + shown + (*number < 0 ? ", below 0" : ", above the last level");
    const bool printable =
        std::all_of(shown.begin(), shown.end(), [](unsigned char c) { return std::isprint(c); });
    return printable ? "holds \"" + shown + "\", no level number" : "holds no level number";
}

// The menu reads the file on every visit: each finding is said once a run.
void sayOnce(const std::string& line) {
    static std::set<std::string> said;
    if (said.insert(line).second) std::fprintf(stderr, "kelvora: %s\n", line.c_str());
}

// Once a run, whatever the finding: nothing changes it until the player does something.
void sayNotKept(const std::filesystem::path& path, const std::string& found,
                const char* playing = "") {
    static bool said = false;
    if (std::exchange(said, true)) return;
    std::fprintf(stderr, "kelvora: progress file %s %s; %sprogress will not be kept\n",
                 path.c_str(), found.c_str(), playing);
}

// The text of the open file `fd`, which it closes: mostBytes + 1 at most, so a longer file
// shows as one. Nothing (errno set) for a file that is not regular, where a read could
// wait for ever or never end, or when a read fails.
std::optional<std::string> readFew(int fd) {
    struct stat st {};
    std::optional<std::string> text;
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        error = EINVAL;
    } else {
        engine::lockForReading(fd);  // not half of a save in place
        char buffer[mostBytes + 1];
        std::size_t got = 0;
        while (got < sizeof buffer) {
            const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
            if (n > 0) got += static_cast<std::size_t>(n);
            else if (n == 0) break;
            else if (errno != EINTR) error = errno;
            if (error) break;
        }
        if (!error) text.emplace(buffer, got);
    }
    ::close(fd);
    errno = error;
    return text;
}

}  // namespace

std::string readOrCreateFile(const std::string& name) {
    const std::filesystem::path path = engine::files().documentPath(name);
    int fd = -1;
    // A file that another game makes meanwhile (a win it saves) is read, not replaced; one
    // that keeps coming and going, a few times at most.
    for (int look = 0; look < 3; ++look) {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) break;
        const engine::FileWrite made = engine::createFile(path, 0);
        if (made.outcome == engine::FileWrite::found) continue;
        if (made.outcome != engine::FileWrite::written) {
            sayNotKept(path, "cannot be created (" + made.why + ")", fromLevelOne);
        }
        return "0";
    }
    const std::optional<std::string> text = fd < 0 ? std::nullopt : readFew(fd);
    if (!text) {
        // Not replaced later either: it may hold the player's progress.
        const std::string failure = std::strerror(errno);
        const std::string found = engine::whyKept(path);
        sayNotKept(path, found.empty() ? "cannot be read (" + failure + ")" : found, fromLevelOne);
        return "0";
    }
    if (const std::string found = engine::whyKept(path); !found.empty()) sayNotKept(path, found);
    return *text;
}

void loadProgress() {
    const std::string text = readOrCreateFile(progressFileName);
    // Only so much was read: a longer file holds no number that can be known.
    const std::optional<long long> number =
        text.size() > mostBytes ? std::nullopt : wholeNumber(text);
    CURRENT_LEVEL = !number || *number < 0 ? firstLevel
                    : *number > lastLevel  ? lastLevel
                                           : static_cast<int>(*number);
    if (!number || *number < 0 || *number > lastLevel) {
        sayOnce("progress file " + engine::files().documentPath(progressFileName).string() + " " +
                whatItHolds(text, number) + "; playing from level " + std::to_string(CURRENT_LEVEL));
    }
    if (CURRENT_LEVEL == 0) CURRENT_LEVEL = firstLevel;  // "0": nothing stored yet
    engine::print("CURRENT_LEVEL on Menu Screen: " + std::to_string(CURRENT_LEVEL));
}

void writeProgressFile(const std::string& name, int level) {
    const std::filesystem::path path = engine::files().documentPath(name);
    if (level < 0) {  // no level is: the file holds digits only
        std::fprintf(stderr, "kelvora: cannot save progress to %s (level %d is below 0)\n", path.c_str(), level);
        return;
    }
    const engine::FileWrite saved = engine::replaceFile(path, static_cast<std::uint64_t>(level));
    if (saved.outcome == engine::FileWrite::kept) sayNotKept(path, saved.why);
    if (saved.outcome == engine::FileWrite::failed) {
        std::fprintf(stderr, "kelvora: cannot save progress to %s (%s)\n", path.c_str(),
                     saved.why.c_str());
    }
}

}  // namespace shell
