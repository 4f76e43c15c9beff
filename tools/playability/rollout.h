#pragma once
// One play of a level in this process, headless and stepped exactly as kelvora-run steps it
// (same seed, same touch timing), so that a script written from it replays the same in the
// runner. Each App lives once per process: call these in a fresh (forked) process.
#include <cstdint>
#include <string>
#include <vector>

namespace playability {

// The seed every play and every replay uses: it also picks the advert shown at a win.
inline constexpr std::uint64_t gameSeed = 2;

// Every touch lies on the content screen, where a player's finger can be.
inline constexpr int screenWidth = 320, screenHeight = 480;

struct Drag {
    int timeMs = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int durationMs = 0;
    std::string piece;  // what took the touch when it went down, "-" for nothing
};

struct Outcome {
    bool won = false;
    int signMs = 0;  // when the console showed the win
    std::vector<Drag> drags;
};

// A search trial: up to a few drags, each of a piece that can be dragged at that moment,
// grabbed where it then is and pulled, shoved or lifted, all drawn from `trial`.
Outcome searchTrial(int level, std::uint64_t trial);

// The given drags only, at their times and points.
Outcome replay(int level, const std::vector<Drag>& drags);

// The console line that shows level n was won: the save of n + 1, or for the last level
// (which saves nothing) the advert of the win.
std::string winSign(int level);

}  // namespace playability
