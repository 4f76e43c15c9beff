// The runner's script: what it accepts, what it refuses (naming the line), and the ticks it
// turns lines into.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/runner/script.h"

namespace runner {
namespace {

// Runs short script texts through parseScript and checks either the ScriptLine list that comes
// back or the ScriptError it throws. The timing tests pass parsed lines on to schedule, which
// returns the steps as one list, or to StepQueue, which is read from the front one step at a time.
// Both work with the tick length the test gives, 1000/60 ms here, and number ticks from 1. No
// state is shared between tests, so each can run alone.
std::vector<ScriptLine> parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

struct BadCase {
    const char* script;
    int line;
    const char* message;  // a part of the message
};

TEST(Script, RefusesABadLineNamingIt) {
    const BadCase cases[] = {
        {"0 tapp 1 2\n", 1, "unknown verb 'tapp'"},
        {"# start\n\n0 tap 1\n", 3, "'tap' takes X Y, got 1"},
        {"0 tap 1 2 3\n", 1, "'tap' takes X Y, got 3"},
        {"0 drag 1 2 3 4\n", 1, "'drag' takes X1 Y1 X2 Y2 D, got 4"},
        {"0 press\n", 1, "'press' takes ID, got 0"},
        {"0 shot a.png b.png\n", 1, "'shot' takes FILE.png, got 2"},
        {"0 quit now\n", 1, "'quit' takes nothing, got 1"},
        {"0 tap 1 2x\n", 1, "bad number '2x'"},
        {"0 tap nan 2\n", 1, "bad number 'nan'"},
        {"0 tap 1 -NaN\n", 1, "bad number '-NaN'"},
        {"inf quit\n", 1, "bad number 'inf'"},
        {"0 move -Infinity 2\n", 1, "bad number '-Infinity'"},
        {"0 down 1 +inf\n", 1, "bad number '+inf'"},
        {"0 tap 1 1e400\n", 1, "bad number '1e400'"},
        {"0 move 1e300 10\n", 1, "coordinate 1e300 is beyond 1000000"},
        {"0 tap 1 -1000000.5\n", 1, "coordinate -1000000.5 is beyond 1000000"},
        {"0 drag 1 1 2e6 2 10\n", 1, "coordinate 2e6 is beyond 1000000"},
        {"1e300 quit\n", 1, "time 1e300 is more than 24 h"},
        {"18446744073709551616 quit\n", 1, "time 18446744073709551616 is more than 24 h"},
        {"0 quit\n86400001 quit\n", 2, "time 86400001 is more than 24 h"},
        {"0 drag 1 1 2 2 1e12\n", 1, "a drag can't last 1e12 ms"},
        {"0 drag 1 1 2 2 86400000.5\n", 1, "a drag can't last 86400000.5 ms"},
        {"soon tap 1 2\n", 1, "bad number 'soon'"},
        {"-5 tap 1 2\n", 1, "before the start"},
        {"0 drag 1 2 3 4 -1\n", 1, "can't last -1 ms"},
        {"200 tap 1 2\n100 tap 1 2\n", 2, "time 100 is before the previous line's 200"},
        {"100\n", 1, "a time with no verb"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            parse(c.script);
            // A non-fatal failure, so one script wrongly accepted doesn't hide the cases after it.
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.lineNumber, c.line);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // With a start position of 0, rfind can match only at the very beginning, so this
            // checks that the message opens with "line N: ", not merely that it holds it
            // somewhere.
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << e.what();
        }
    }
}

// A token of 100 MB was echoed whole to stderr.
TEST(Script, ARunawayTokenIsQuotedCutShort) {
    // The first 40 bytes are what a message may quote; the long token is 1,048,576 bytes.
    const std::string x40(40, 'x'), long1(1 << 20, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"0 " + long1 + " 1 2\n", "unknown verb '" + x40 + "\u2026'"},
        {"0 tap 1 " + long1 + "\n", "bad number '" + x40 + "\u2026'"},
        {std::string(1 << 20, '0') + "1e300 quit\n", "time " + std::string(40, '0') + "\u2026 is more"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(message);
        try {
            parse(script);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            // The find above would still pass if the whole token were repeated later in the
            // message; the size bound rules that out.
            EXPECT_LT(std::string(e.what()).size(), 200u);
        }
    }
}

TEST(Script, ShownCutsAWordOnlyPastItsBoundAndNeverInsideACharacter) {
    // Builds 201 bytes: "a" at index 0, then each é on an odd index and the even one after it.
    // Index 39 and 40 are thus one é, and a plain cut at 40 bytes would split it. The cut falls
    // back to 39 bytes, "a" and 19 whole é.
    const std::string e100 = [] {
        std::string text = "a";
        for (int i = 0; i < 100; ++i) text += "\u00e9";  // two bytes each
        return text;
    }();
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {std::string(40, 'x'), std::string(40, 'x')},
        {std::string(41, 'x'), std::string(40, 'x') + "\u2026"},
        {e100, e100.substr(0, 39) + "\u2026"},  // byte 40 is the second of an é
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(shown(word), expected) << word.size();
}

TEST(Script, AcceptsTheLimitsThemselves) {
    // Coordinates of exactly 1000000 either way, a drag of exactly 24 h and a time of exactly 24 h
    // all pass. The refused scripts above hold values just past these, such as 86400001, so
    // together they pin the bounds as inclusive.
    auto script = parse("0 drag -1e6 1000000 -1000000 1e6 86400000\n86400000 quit\n");
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[0].numbers, (std::vector<double>{-1e6, 1e6, -1e6, 1e6, 86400000}));
    EXPECT_EQ(script[1].timeMs, 86400000);
}

TEST(Script, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    auto script = parse("# a walk\n\n   \n100 press PlayButton # the menu's\n100 tap -10 2.5\n\t250 shot out#1.png\n300 quit\n");
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script[0].lineNumber, 4);
    EXPECT_EQ(script[0].verb, Verb::press);
    EXPECT_EQ(script[0].word, "PlayButton");
    EXPECT_EQ(script[1].lineNumber, 5);
    EXPECT_EQ(script[1].numbers, (std::vector<double>{-10, 2.5}));
    EXPECT_EQ(script[2].word, "out#1.png");  // "#" starts a comment only at a word's start
    EXPECT_EQ(script[3].verb, Verb::quit);
    EXPECT_EQ(script[3].timeMs, 300);
}

TEST(Script, TimesGoToTheFirstTickAtOrAfterThem) {
    const double tick = 1000.0 / 60;
    // Tick n falls at n * 16.67 ms. Time 0 goes to tick 1, as there is no tick 0; 17 is just past
    // tick 1 and waits for tick 2 at 33.3. 1000 must give exactly 60: 1000.0 / 60 is not exact in
    // binary, and a rounding error must not push it to 61.
    const std::pair<double, std::uint64_t> cases[] = {{0, 1}, {1, 1}, {16.6, 1}, {17, 2}, {1000, 60}, {1001, 61}};
    for (auto [ms, expected] : cases) EXPECT_EQ(firstTickAtOrAfter(ms, tick), expected) << ms;
}

TEST(Script, ExpandsTapsDragsAndPressesIntoTicks) {
    using K = Step::Kind;
    const double tick = 1000.0 / 60;
    // The tap goes down on tick 1 and up on tick 2. The 50 ms drag is down on tick 1, moves a
    // third of the way on each of ticks 2, 3 and 4, and lifts on tick 5. Time 17 is tick 2. Steps
    // that share a tick keep the order of their script lines.
    auto steps = schedule(parse("0 tap 5 6\n"
                                "0 drag 0 0 30 60 50\n"  // three ticks of moves
                                "17 press X\n"
                                "17 shot a.png\n"),
                          tick);
    struct Expect {
        std::uint64_t tick;
        K kind;
        double x, y;
    };
    const Expect expected[] = {
        {1, K::down, 5, 6},  {1, K::down, 0, 0},   {2, K::up, 5, 6},     {2, K::move, 10, 20},
        {2, K::press, 0, 0}, {2, K::shot, 0, 0},   {3, K::move, 20, 40}, {3, K::pressUp, 0, 0},
        {4, K::move, 30, 60}, {5, K::up, 30, 60},
    };
    // Fatal, because the loop below indexes expected by the number of steps.
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].tick, expected[i].tick);
        EXPECT_EQ(steps[i].step.kind, expected[i].kind);
        EXPECT_DOUBLE_EQ(steps[i].step.x, expected[i].x);
        EXPECT_DOUBLE_EQ(steps[i].step.y, expected[i].y);
    }
    EXPECT_EQ(steps[4].step.word, "X");
    EXPECT_EQ(steps[4].step.lineNumber, 3);
}

TEST(Script, ADayLongDragIsMadeAsItGoesAndLaterLinesStillFallBetweenItsMoves) {
    using K = Step::Kind;
    const double tick = 1000.0 / 60;
    // 24 h is 5,184,000 ticks, so 864000 units make 1/6 a tick. The tap at 17 ms lands on ticks 2
    // and 3, each time after the drag's move, as its line comes later.
    StepQueue queue(parse("0 drag 0 0 864000 0 86400000\n"  // a sixth of a unit a tick
                          "17 tap 7 8\n"),
                    tick);
    const std::pair<std::uint64_t, K> expected[] = {
        {1, K::down}, {2, K::move}, {2, K::down}, {3, K::move}, {3, K::up}, {4, K::move}};
    // The pop is in the loop's increment, so it also runs after the last case and leaves the
    // seventh step at the front.
    for (std::size_t i = 0; i < std::size(expected); ++i, queue.pop()) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(queue.empty());
        EXPECT_EQ(queue.front().tick, expected[i].first);
        EXPECT_EQ(queue.front().step.kind, expected[i].second);
    }
    // The seventh step is the drag's move on tick 5, its fourth: 4 * 1/6 of a unit.
    EXPECT_DOUBLE_EQ(queue.front().step.x, 4.0 / 6);
}

}  // namespace
}  // namespace runner
