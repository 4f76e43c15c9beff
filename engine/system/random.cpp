/*
 * Draws whole numbers from one generator; reseeding with the same value repeats the draws.
 */
#include "engine/system/random.h"

#include <utility>

#include "engine/core/app.h"

namespace engine {

void Random::seed(std::uint64_t seed) { engine_.seed(seed); }

int Random::between(int low, int high) {
    // The distribution needs low <= high; random(0) therefore gives 0 or 1.
    if (high < low) std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

int random(int n) { return engine::random().between(1, n); }

}  // namespace engine
