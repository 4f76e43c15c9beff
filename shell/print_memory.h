#pragma once

namespace shell {

// The memory report printed early in every menu page's and level's build.
void printMemory();

}  // namespace shell
