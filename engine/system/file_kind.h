#pragma once
#include <sys/stat.h>

namespace engine {

// What a file of `mode` that is not a regular one is, for a line that says why it is refused.
inline const char* fileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a file of another kind";
}

}  // namespace engine
