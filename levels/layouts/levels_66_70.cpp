#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {

std::span<const LevelLayout> levels66To70() { return {}; }

}  // namespace levels::layouts
