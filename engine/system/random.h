#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    void seed(std::uint64_t seed);
    int between(int low, int high);  // a whole number from low to high, both included

private:
    std::mt19937_64 engine_;
};

int random(int n);  // 1..n

}  // namespace engine
