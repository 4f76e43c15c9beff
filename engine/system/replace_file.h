#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What a write left behind. `why` says, for `kept`, what was found ("is read-only") and, for
// `failed`, the system's reason ("No space left on device").
struct FileWrite {
    enum Outcome { written, kept, failed };
    Outcome outcome;
    std::string why;
};

// Writes the decimal number `digits` as the whole content of the file that `path` names, so
// that whenever the writer is stopped the file reads as its old number or the new one.
// - A symlink is followed and the file it leads to is written; the link stays.
// - The text goes to a new file beside that file, under a name of its own, is flushed to the
//   disk and renamed over it, keeping the old file's mode and, where the system allows, its
//   owner and group. Such new files that a killed writer left behind are removed.
// - Where the folder takes no new file, an existing file is written in place under an
//   exclusive lock, never shrinking: the number gets leading zeros up to the old length
//   (at most `longestNumberText`), so a file cut at any moment holds one number or the other.
// - A file that is not a regular file, cannot be read or is read-only holds what the player
//   chose to keep: it is left as it is (`kept`).
// - On any other failure the old file is as it was and no new file is left behind.
FileWrite replaceFile(const std::filesystem::path& path, std::string_view digits);

// Why the file that `path` names (links followed) is to be kept rather than replaced, in the
// words of FileWrite::why; empty when it may be replaced or does not exist.
std::string whyKept(const std::filesystem::path& path);

// Writes `bytes` as the whole content of the file that `path` names, made or cut to nothing
// first, in place and without flushing it to the disk: for output a run makes anew (a picture).
// `failed` when any write or the close fails; a regular file then goes rather than stay cut
// short under its name.
FileWrite writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// The longest text that still holds a number, in bytes: what a reader reads, and what an
// in-place write pads to at most (a longer file is cut to it).
inline constexpr std::size_t longestNumberText = 4096;

}  // namespace engine
