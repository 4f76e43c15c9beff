#pragma once
// The runner's script: timed lines of touches, shots and a quit, read in full before the game
// starts so that a mistake stops the run before anything happens.
//
//   # comment                  blank lines and "#" to the end of a line are ignored
//   T down X Y | T move X Y | T up X Y
//   T tap X Y                  down, and up at the same point one tick later
//   T drag X1 Y1 X2 Y2 D       down at X1 Y1, a move every tick for D ms along the line, up at X2 Y2
//   T press ID                 a tap at the centre of the visible object with that id
//   T shot FILE.png            a picture of the frame
//   T quit                     ends the run (it also ends after the last line is done)
//
// T is in ms from the start, never less than the line before; X, Y in content units. Times and
// durations go up to 24 h (86400000 ms) and coordinates to 1000000 either way; "nan", "inf" and
// anything beyond these are refused.
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

enum class Verb { down, move, up, tap, drag, press, shot, quit };

struct ScriptLine {
    int lineNumber = 0;  // 1-based, in the script as written
    double timeMs = 0;
    Verb verb = Verb::quit;
    std::vector<double> numbers;  // the coordinates (and a drag's duration)
    std::string word;             // press: the id; shot: the file
};

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& message);
    int lineNumber;
};

// Throws ScriptError naming the first bad line.
std::vector<ScriptLine> parseScript(std::istream& in);

// A word of the script as a message shows it: whole up to `most` bytes, else its start and
// "…", so that a runaway token is not echoed whole. Never cut inside a UTF-8 character.
std::string shown(std::string_view word, std::size_t most = 40);

// What the runner does around one tick. Touch steps are queued before the tick, shots and the
// quit are done after it.
struct Step {
    enum class Kind { down, move, up, press, pressUp, shot, quit };
    Kind kind;
    double x = 0, y = 0;
    std::string word;  // press: the id; shot: the file
    int lineNumber = 0;
};

struct TimedStep {
    std::uint64_t tick;  // ticks are counted from 1; tick n runs at n * tickMs
    Step step;
};

// The first tick that runs at or after `ms`.
std::uint64_t firstTickAtOrAfter(double ms, double tickMs);

// The script's steps by tick, in the order to do them: by tick, then by line. A "press" becomes
// a press step (the runner finds the object then) and, one tick later, a pressUp at the point it
// pressed. The steps are made as they are taken, so a day-long drag holds no memory for its moves.
class StepQueue {
public:
    StepQueue(std::vector<ScriptLine> script, double tickMs);
    bool empty() const { return pending_.empty(); }
    TimedStep front() const;  // not when empty
    void pop();

private:
    struct Pending {
        std::uint64_t tick;
        std::size_t line;   // in script_
        std::uint64_t index;  // the step's place among its line's
    };
    // The heap's order: the earliest tick first, and of one tick the earliest line.
    static bool later(const Pending& a, const Pending& b);
    std::uint64_t moves(const ScriptLine& line) const;  // a drag's

    std::vector<ScriptLine> script_;
    double tickMs_;
    std::vector<Pending> pending_;  // a heap, the next step of each line not yet done
};

// All of a StepQueue's steps at once.
std::vector<TimedStep> schedule(const std::vector<ScriptLine>& script, double tickMs);

}  // namespace runner
