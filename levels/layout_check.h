#pragma once
// The rules every layout keeps, checked as data: a layout that breaks one would build a level
// that cannot be played as written (a rule naming a body not yet made, two targets, ...).
#include <string>
#include <vector>

#include "levels/level_layout.h"

namespace levels {

// One line per broken rule, naming the level and the entry; empty when the layout is sound.
std::vector<std::string> checkLayout(const LevelLayout& layout);

}  // namespace levels
