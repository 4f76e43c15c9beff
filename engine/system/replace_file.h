#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What a write left behind. `why` says, for `kept`, what was found ("is read-only") and, for
// `failed`, the system's reason ("No space left on device").
struct FileWrite {
    enum Outcome {
        written,
        kept,
        failed,
        found,  // createFile only: a file is there already, as it was
    };
    Outcome outcome;
    std::string why;
};

// Writes the decimal digits of `number` as the whole content of the file that `path` names, so
// that whenever the writer is stopped the file reads as its old number or the new one. No step
// waits for another program longer than a moment.
// - Links are followed by the kernel, with its guards: where it refuses (a link it may not
//   follow, a loop, too many links) nothing is written and no link is replaced. A link to a
//   missing file leads to that file, which is made empty first, as the kernel makes it for any
//   program that opens the link to write; a writer stopped just then leaves it empty.
// - The text goes to a new file beside that file, under a name of its own, and is renamed over
//   it with the old file's mode, extended attributes (its ACL among them) and, where the system
//   allows, its owner and group, all flushed to the disk first. A first file gets what the
//   folder gives any new one (the umask, or its default ACL). New files that a killed writer
//   left behind are removed.
// - Where the folder takes no new file, has no room for one or refuses the rename (a sticky
//   folder, another user's file), an existing file is written in place under an exclusive
//   lock, never shrinking: the number gets leading zeros up to the old length (at most
//   `longestNumberText`), so a file cut at any moment holds one number or the other.
// - Where the file system cannot lock, all of it goes on without locks, and no new file is
//   taken for a dead writer's.
// - A file that is not a regular file, cannot be read or is read-only holds what the player
//   chose to keep: it is left as it is (`kept`).
// - On any other failure the old file is as it was and no new file is left behind.
FileWrite replaceFile(const std::filesystem::path& path, std::uint64_t number);

// As replaceFile, for a file that is not there yet: made whole under its name only where there
// is still none. A file that appeared meanwhile, whatever it is, is left as it is (`found`), and
// so is one that another game saved a number in through a link to a missing file.
FileWrite createFile(const std::filesystem::path& path, std::uint64_t number);

// Waits a while for a shared lock on the open file `fd`, so that what is read next is a whole
// write of replaceFile's in place. Where the file system cannot lock, or a writer holds the
// file for longer than any write takes, the read goes ahead without it.
void lockForReading(int fd);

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
