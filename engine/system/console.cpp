/*
 * Routes game text to one place: the sink if set, else stdout, flushed per line.
 */
#include "engine/system/console.h"

#include <cstdio>

#include "engine/core/app.h"

namespace engine {

void Console::setSink(Sink sink) { sink_ = std::move(sink); }

void Console::print(std::string_view line) {
    if (sink_) {
        sink_(line);
        return;
    }
    // Written by length: a string_view need not end in a null.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void print(std::string_view line) { console().print(line); }

}  // namespace engine
