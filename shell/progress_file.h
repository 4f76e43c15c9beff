#pragma once
// The progress file "Level.data": the decimal text of CURRENT_LEVEL in the documents folder.
#include <string>

namespace shell {

inline constexpr const char* progressFileName = "Level.data";

// The file's whole text; a missing file is created holding "0" and "0" is returned.
// A file that exists but cannot be read is left as it is ("0" is returned), and a folder where
// the file cannot be created leaves the game at level 1; both are said on stderr.
std::string readOrCreateFile(const std::string& name);

// CURRENT_LEVEL from "Level.data": "0" reads as 1; text that is no whole number or lies below 0
// reads as 1, above 75 as 75, with one line on stderr and the file left until a level saves.
void loadProgress();

}  // namespace shell
