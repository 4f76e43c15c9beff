#pragma once
#include <cstddef>

namespace engine {

void collectGarbage();           // returns freed heap to the system; objects die with owners
std::size_t scriptMemoryBytes();  // heap bytes in use (mallinfo2)
std::size_t textureMemoryBytes(); // bytes of the textures loaded

}  // namespace engine
