#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {

std::span<const LevelLayout> levels61To65() { return {}; }

}  // namespace levels::layouts
