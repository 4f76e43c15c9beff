#pragma once
#include <filesystem>
#include <string_view>

namespace levels {

// Writes `text` as the whole content of `path` so that the file always holds either its old
// content or the new one: the text goes to a new file beside it ("<name>.tmp"), is flushed to
// the disk, and that file is renamed over the old. Returns false, leaving the old file as it
// was and no new file behind, when any step fails.
bool replaceFile(const std::filesystem::path& path, std::string_view text);

}  // namespace levels
