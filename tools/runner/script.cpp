/*
 * Turns script text into timed input steps in two phases. Parsing splits each line into words,
 * checks them against a table of verbs and throws at the first bad line, so the queue can index a
 * parsed line's numbers unchecked. The queue keeps one heap entry per unfinished line: reading the
 * front builds a step from that entry, and popping moves the entry on to its line's next step or
 * drops it.
 */
#include "tools/runner/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace runner {
namespace {

// One row per verb: how many numbers follow the time, or one word.
struct VerbSpec {
    const char* name;
    Verb verb;
    int numbers;
    bool word;
    const char* arguments;  // for the message when the count is wrong
};

// StepQueue::front() indexes a line's numbers by these counts without a check, so a row and its
// case there must change together.
constexpr VerbSpec verbs[] = {
    {"down", Verb::down, 2, false, "X Y"},
    {"move", Verb::move, 2, false, "X Y"},
    {"up", Verb::up, 2, false, "X Y"},
    {"tap", Verb::tap, 2, false, "X Y"},
    {"drag", Verb::drag, 5, false, "X1 Y1 X2 Y2 D"},
    {"press", Verb::press, 0, true, "ID"},
    {"shot", Verb::shot, 0, true, "FILE.png"},
    {"quit", Verb::quit, 0, false, "nothing"},
};

// Beyond anything a game can meet: the content is 320 by 480 units, and no level wants a touch
// a day long. Past these a run only overflows (a body's position, a tick count, the moves of a
// drag) rather than playing.
constexpr double maxCoordinate = 1e6;  // content units, either way
constexpr double maxMs = 86400000;     // 24 h, for a time and for a drag's duration

// from_chars stops at the first character that doesn't fit, so ptr == end is what refuses "12px".
// It also reads "nan" and "inf", which isfinite turns away.
bool readNumber(const std::string& token, double& value) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    return ec == std::errc{} && ptr == end && std::isfinite(value);
}

double number(const std::string& token, int line) {
    double value = 0;
    if (!readNumber(token, value)) throw ScriptError(line, "bad number '" + shown(token) + "'");
    return value;
}

std::vector<std::string> tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string token; in >> token;) {
        // Only a word that starts with '#' opens a comment; "a#b" stays one word.
        if (token[0] == '#') break;
        out.push_back(token);
    }
    return out;
}

std::string formatMs(double ms) {
    std::ostringstream out;
    out << ms;
    return out.str();
}

}  // namespace

std::string shown(std::string_view word, std::size_t most) {
    if (word.size() <= most) return std::string(word);
    // word[cut] is the first byte left out. With most = 40 and a three-byte character at bytes 39
    // to 41, byte 40 is a continuation, so cut backs up to 39 and the whole character goes.
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // a continuation byte
    return std::string(word.substr(0, cut)) + "\u2026";
}

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), lineNumber(line) {}

std::vector<ScriptLine> parseScript(std::istream& in) {
    std::vector<ScriptLine> script;
    int lineNumber = 0;
    for (std::string text; std::getline(in, text);) {
        ++lineNumber;
        std::vector<std::string> t = tokens(text);
        if (t.empty()) continue;

        ScriptLine line;
        line.lineNumber = lineNumber;
        line.timeMs = number(t[0], lineNumber);
        if (line.timeMs < 0) throw ScriptError(lineNumber, "time " + shown(t[0]) + " is before the start");
        if (line.timeMs > maxMs)
            throw ScriptError(lineNumber, "time " + shown(t[0]) + " is more than 24 h (86400000 ms) from the start");
        // Equal times pass; steps that fall on the same tick are then taken in line order.
        if (!script.empty() && line.timeMs < script.back().timeMs)
            throw ScriptError(lineNumber, "time " + shown(t[0]) + " is before the previous line's " +
                                              formatMs(script.back().timeMs));
        if (t.size() < 2) throw ScriptError(lineNumber, "a time with no verb");

        const auto* spec = std::find_if(std::begin(verbs), std::end(verbs),
                                        [&](const VerbSpec& v) { return t[1] == v.name; });
        if (spec == std::end(verbs)) throw ScriptError(lineNumber, "unknown verb '" + shown(t[1]) + "'");
        line.verb = spec->verb;

        std::size_t wanted = static_cast<std::size_t>(spec->numbers) + (spec->word ? 1 : 0);
        // Must come before the uses of t[2] and numbers[4] below, which rely on an exact count.
        if (t.size() - 2 != wanted)
            throw ScriptError(lineNumber, std::string("'") + spec->name + "' takes " +
                                              spec->arguments + ", got " +
                                              std::to_string(t.size() - 2) + " argument(s)");
        if (spec->word)
            line.word = t[2];
        else
            for (std::size_t i = 2; i < t.size(); ++i) line.numbers.push_back(number(t[i], lineNumber));
        for (std::size_t i = 0; i < line.numbers.size() && i < 4; ++i)  // a drag's fifth is its D
            if (std::abs(line.numbers[i]) > maxCoordinate)
                throw ScriptError(lineNumber, "coordinate " + shown(t[i + 2]) + " is beyond 1000000 either way");
        if (line.verb == Verb::drag && (line.numbers[4] < 0 || line.numbers[4] > maxMs))
            throw ScriptError(lineNumber, "a drag can't last " + shown(t[6]) + " ms (0 to 86400000)");
        script.push_back(std::move(line));
    }
    return script;
}

// With a 20 ms tick, 50 ms is 2.5 ticks and gives tick 3. Time 0 comes out as 0 and is raised to
// 1, the first tick there is.
std::uint64_t firstTickAtOrAfter(double ms, double tickMs) {
    // Tick n runs at n * tickMs; the slack keeps 1000 ms on tick 60 despite rounding.
    double n = std::ceil(ms / tickMs - 1e-9);
    return n < 1 ? 1 : static_cast<std::uint64_t>(n);
}

// The standard heap functions keep the greatest element in front, so the comparison is reversed to
// bring the earliest there. No two entries share a line, so a tie on tick is always settled.
bool StepQueue::later(const Pending& a, const Pending& b) {
    return a.tick != b.tick ? a.tick > b.tick : a.line > b.line;
}

StepQueue::StepQueue(std::vector<ScriptLine> script, double tickMs)
    : script_(std::move(script)), tickMs_(tickMs) {
    for (std::size_t i = 0; i < script_.size(); ++i)
        pending_.push_back({firstTickAtOrAfter(script_[i].timeMs, tickMs_), i, 0});
    std::make_heap(pending_.begin(), pending_.end(), later);
}

// With a 20 ms tick, D = 90 is 4.5 ticks and gives 5 moves. front() and pop() both count with
// this, so they agree on where a drag ends.
std::uint64_t StepQueue::moves(const ScriptLine& line) const {
    // At least one move, so that the finger reaches the end before it lifts.
    return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(line.numbers[4] / tickMs_ - 1e-9)));
}

TimedStep StepQueue::front() const {
    using Kind = Step::Kind;
    const Pending& p = pending_.front();
    const ScriptLine& line = script_[p.line];
    const std::vector<double>& n = line.numbers;
    auto step = [&](Kind kind, double x = 0, double y = 0) {
        return TimedStep{p.tick, Step{kind, x, y, line.word, line.lineNumber}};
    };
    switch (line.verb) {
    case Verb::down: return step(Kind::down, n[0], n[1]);
    case Verb::move: return step(Kind::move, n[0], n[1]);
    case Verb::up: return step(Kind::up, n[0], n[1]);
    case Verb::tap: return p.index == 0 ? step(Kind::down, n[0], n[1]) : step(Kind::up, n[0], n[1]);
    case Verb::drag: {
        // Down at the start, `moves` moves along the line, the last at the end, and up there.
        std::uint64_t m = moves(line);
        if (p.index == 0) return step(Kind::down, n[0], n[1]);
        if (p.index > m) return step(Kind::up, n[2], n[3]);
        // The end point is returned as written, since interpolating at f = 1 could round away from
        // it. Of 5 moves, the second lies at f = 0.4.
        if (p.index == m) return step(Kind::move, n[2], n[3]);
        double f = static_cast<double>(p.index) / static_cast<double>(m);
        return step(Kind::move, n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f);
    }
    case Verb::press: return step(p.index == 0 ? Kind::press : Kind::pressUp);
    case Verb::shot: return step(Kind::shot);
    case Verb::quit: return step(Kind::quit);
    }
    return step(Kind::quit);
}

// Not when empty. pop_heap puts the front entry last, outside the heap, where its tick can change
// without upsetting the order; push_heap then sifts it back in.
void StepQueue::pop() {
    std::pop_heap(pending_.begin(), pending_.end(), later);
    Pending& done = pending_.back();
    const ScriptLine& line = script_[done.line];
    // Has to match the indexes front() handles: a drag of 5 moves has 7 steps, 0 for the down, 1
    // to 5 for the moves and 6 for the up.
    std::uint64_t count = line.verb == Verb::drag                              ? moves(line) + 2
                          : line.verb == Verb::tap || line.verb == Verb::press ? 2
                                                                               : 1;
    if (++done.index == count) {
        pending_.pop_back();
        return;
    }
    ++done.tick;  // every line's steps are a tick apart
    std::push_heap(pending_.begin(), pending_.end(), later);
}

// Unlike the queue, this holds every step in memory: a 24 h drag at a 20 ms tick makes 4320000
// moves.
std::vector<TimedStep> schedule(const std::vector<ScriptLine>& script, double tickMs) {
    std::vector<TimedStep> steps;
    for (StepQueue queue(script, tickMs); !queue.empty(); queue.pop()) steps.push_back(queue.front());
    return steps;
}

}  // namespace runner
