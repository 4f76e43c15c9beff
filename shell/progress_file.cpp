#include "shell/progress_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/app.h"
#include "engine/system/console.h"
#include "engine/system/files.h"
#include "shell/director.h"

namespace shell {
namespace {

constexpr int firstLevel = 1;
constexpr int lastLevel = 75;

// The text as a whole decimal number, blanks around it allowed; huge values saturate.
std::optional<long long> wholeNumber(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return std::nullopt;
    text = text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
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

void sayUnreadable(const std::filesystem::path& path, const char* why, int level) {
    std::fprintf(stderr, "kelvora: progress file %s is unreadable (%s); playing from level %d\n",
                 path.c_str(), why, level);
}

}  // namespace

std::string readOrCreateFile(const std::string& name) {
    const std::filesystem::path path = engine::files().documentPath(name);
    try {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (!in.bad()) return text;
        }
    } catch (const std::ios_base::failure&) {
        // Opened but not readable (a folder of that name, say): handled below.
    }
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) {
        // Writing "0" over it would throw away the progress it may hold.
        sayUnreadable(path, "it cannot be read", firstLevel);
        return "0";
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << "0";
    if (out) out.close();
    if (!out) {
        static bool said = false;
        if (!said) {
            said = true;
            std::fprintf(stderr,
                         "kelvora: cannot create the progress file %s (%s); playing from level 1 "
                         "and progress will not be kept\n",
                         path.c_str(), std::strerror(errno));
        }
    }
    return "0";
}

void loadProgress() {
    const std::string text = readOrCreateFile(progressFileName);
    const std::optional<long long> number = wholeNumber(text);
    const bool readable = number && *number >= 0 && *number <= lastLevel;
    CURRENT_LEVEL = !number || *number < 0 ? firstLevel
                    : *number > lastLevel  ? lastLevel
                                           : static_cast<int>(*number);
    if (!readable) {
        sayUnreadable(engine::files().documentPath(progressFileName),
                      "no level number from 0 to 75", CURRENT_LEVEL);
    }
    if (CURRENT_LEVEL == 0) CURRENT_LEVEL = firstLevel;  // "0": nothing stored yet
    engine::print("CURRENT_LEVEL on Menu Screen: " + std::to_string(CURRENT_LEVEL));
}

}  // namespace shell
