#pragma once
// The start of a level as built, for the runner's --layout: one line per layout entry in
// creation order, read from the scene graph before any physics step.
#include <optional>
#include <string>
#include <vector>

namespace levels {

// "id\tx\ty\trotation\twidth\theight" per entry (numbers "%.2f", rotation whole); empty when
// level n has no layout. Builds the level in the live App and cleans it up again; the build
// prints its memory report to the console as any build does.
std::optional<std::vector<std::string>> layoutListing(int levelNumber);

}  // namespace levels
