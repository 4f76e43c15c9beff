#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {

std::span<const LevelLayout> levels46To50() { return {}; }

}  // namespace levels::layouts
