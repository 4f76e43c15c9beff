#pragma once
// Each file of this folder holds the layouts of one range of levels, in level order.
#include <span>

#include "levels/level_layout.h"

namespace levels::layouts {

std::span<const LevelLayout> levels1To6();
std::span<const LevelLayout> levels7To12();
std::span<const LevelLayout> levels13To19();
std::span<const LevelLayout> levels20To25();
std::span<const LevelLayout> levels26To30();
std::span<const LevelLayout> levels31To35();
std::span<const LevelLayout> levels36To40();
std::span<const LevelLayout> levels41To45();
std::span<const LevelLayout> levels46To50();
std::span<const LevelLayout> levels51To55();
std::span<const LevelLayout> levels56To60();
std::span<const LevelLayout> levels61To65();
std::span<const LevelLayout> levels66To70();
std::span<const LevelLayout> levels71To75();

}  // namespace levels::layouts
