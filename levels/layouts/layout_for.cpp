/*
 * Finds a level's layout by searching the ranges in turn, and gives null when no layout has that
 * number.
 */
#include "levels/layouts/layout_ranges.h"

namespace levels {

const LevelLayout* layoutFor(int levelNumber) {
    using namespace layouts;
    for (auto range : {levels1To6, levels7To12, levels13To19, levels20To25, levels26To30,
                       levels31To35, levels36To40, levels41To45, levels46To50, levels51To55,
                       levels56To60, levels61To65, levels66To70, levels71To75}) {
        for (const LevelLayout& layout : range()) {
            // Matched on the stored number, not on the position in the range.
            if (layout.levelNumber == levelNumber) return &layout;
        }
    }
    return nullptr;
}

}  // namespace levels
