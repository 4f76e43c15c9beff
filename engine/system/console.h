#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The game's console: one line per print, standard output unless a sink is set (tests).
class Console {
public:
    using Sink = std::function<void(std::string_view line)>;
    void setSink(Sink sink);  // empty: standard output
    void print(std::string_view line);

private:
    Sink sink_;
};

void print(std::string_view line);  // console().print

}  // namespace engine
