#pragma once
#include <cstdint>

namespace engine {

class Random {
public:
    void seed(std::uint64_t seed);
    int between(int low, int high);  // a whole number from low to high, both included
};

int random(int n);  // 1..n

}  // namespace engine
