#pragma once
// The progress file "Level.data": the decimal text of CURRENT_LEVEL in the documents folder.
#include <string>

namespace shell {

inline constexpr const char* progressFileName = "Level.data";

// The file's text (up to 4 KiB and a byte: a longer file is no level number); a missing file is
// created holding "0" and "0" is returned, unless another game makes it first: that one is read. A file that is not a regular file or cannot be read
// is left as it is ("0" is returned), and so is a folder where the file cannot be created:
// both leave the game at level 1 and are said on stderr, as is a read-only file.
std::string readOrCreateFile(const std::string& name);

// CURRENT_LEVEL from "Level.data": "0" reads as 1; text that is no whole number or lies below 0
// reads as 1, above 75 as 75, with one line on stderr and the file left until a level saves.
void loadProgress();

// Writes the decimal digits of `level` as the whole of the documents file `name`
// (engine::replaceFile); a file that is kept as it is, or a write that fails, is said on stderr.
// Every caller gives a level from 0 up; a negative one is refused, said on stderr too.
void writeProgressFile(const std::string& name, int level);

}  // namespace shell
