#include "shell/print_memory.h"

#include <cstdio>
#include <string>

#include "engine/system/console.h"
#include "engine/system/memory.h"

namespace shell {
namespace {

void printMegabytes(const char* label, double megabytes) {
    char line[96];
    std::snprintf(line, sizeof line, "%s\t%.03f\tMb", label, megabytes);
    engine::print(line);
}

}  // namespace

void printMemory() {
    engine::collectGarbage();
    // The heap in use stands for the script memory: kilobytes / 1000, so bytes / 1e6.
    const double m = static_cast<double>(engine::scriptMemoryBytes()) / 1000.0 / 1000.0;
    const double t = static_cast<double>(engine::textureMemoryBytes()) / 1000000.0;
    printMegabytes("System Memory Used:", m);
    printMegabytes("Texture Memory Used:", t);
}

}  // namespace shell
