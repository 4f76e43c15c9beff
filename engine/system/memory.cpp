/*
 * Reports memory use from glibc's allocator and the current App's display, and trims the heap.
 */
#include "engine/system/memory.h"

#include <malloc.h>

#include "engine/core/app.h"
#include "engine/display/display.h"

namespace engine {

void collectGarbage() { malloc_trim(0); }

std::size_t scriptMemoryBytes() { return mallinfo2().uordblks; }

std::size_t textureMemoryBytes() {
    App* app = App::currentOrNull();
    // Reads 0 while there is no App.
    return app ? app->display().textureBytes() : 0;
}

}  // namespace engine
