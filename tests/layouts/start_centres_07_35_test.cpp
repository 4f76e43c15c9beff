// Start centres of levels 7 to 35, as the level designs state them, checked twice: from the
// placement rules alone, and as the runner prints a built level (`kelvora-run --layout N`).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "levels/level_layout.h"
#include "levels/placement.h"
#include "tests/launch.h"

namespace {

namespace fs = std::filesystem;

// The id views a string literal in the table below, which lasts for the whole run, so a Centre can
// be copied freely without owning any text.
struct Centre {
    std::string_view id;
    double x, y;
};

// Bodies are compared with the built level index by index, so the order is part of what is
// checked. Level 11, for example, must create c2 before c1.
struct LevelCentres {
    int level;
    std::vector<Centre> bodies;  // every entry, in creation order
};

// Y grows downwards, so a smaller y is higher on the screen. In level 10 the crates stand at 434,
// 392, 350 and 308, 42 apart, and the object follows at 267, 41 above the last. The object need
// not come last: level 25 creates c9 and c10 after it. Ids need not start at 1 either, as level 24
// opens with c2.
const LevelCentres designedCentres[] = {
    {7, {{"c1", 140, 434}, {"c2", 160, 392}, {"c3", 140, 350}, {"object", 140, 309}}},
    {8, {{"c1", 120, 434}, {"t1", 162, 432}, {"c2", 204, 434}, {"c3", 162, 388},
         {"object", 162, 347}}},
    {9, {{"c1", 140, 434}, {"c2", 180, 434}, {"c3", 160, 392}, {"c4", 160, 350},
         {"object", 160, 309}}},
    {10, {{"c1", 160, 434}, {"c2", 160, 392}, {"c3", 160, 350}, {"c4", 160, 308},
          {"object", 160, 267}}},
    {11, {{"c2", 160, 434}, {"c1", 118, 434}, {"c3", 202, 434}, {"c4", 139, 392},
          {"c5", 181, 392}, {"object", 160, 350}}},
    {12, {{"c1", 120, 434}, {"c2", 200, 434}, {"p1", 160, 408}, {"object", 130, 382}}},
    {13, {{"c1", 120, 434}, {"p1", 160, 408}, {"object", 125, 382}}},
    {14, {{"c1", 115, 434}, {"c2", 200, 434}, {"p1", 155, 408}, {"c3", 115, 382},
          {"object", 125, 340}}},
    {15, {{"c1", 125, 434}, {"p1", 130, 408}, {"c2", 150, 382}, {"c3", 90, 382},
          {"object", 100, 340}}},
    {16, {{"c1", 100, 434}, {"c2", 160, 434}, {"c3", 120, 392}, {"object", 120, 351}}},
    {17, {{"c1", 139, 434}, {"c2", 181, 434}, {"c3", 160, 392}, {"c4", 160, 350},
          {"c5", 160, 308}, {"object", 160, 266}}},
    {18, {{"c1", 139, 434}, {"c2", 181, 434}, {"c3", 160, 392}, {"c4", 160, 350},
          {"c5", 160, 308}, {"c6", 160, 266}, {"object", 160, 224}}},
    {19, {{"c1", 160, 434}, {"c2", 160, 392}, {"c3", 160, 350}, {"c4", 160, 308},
          {"c5", 160, 266}, {"object", 160, 225}}},
    {20, {{"c1", 160, 434}, {"c2", 160, 392}, {"c3", 160, 350}, {"c4", 139, 308},
          {"c5", 181, 308}, {"object", 160, 266}}},
    {21, {{"c1", 139, 434}, {"c2", 181, 434}, {"c3", 139, 392}, {"c4", 181, 392},
          {"p1", 160, 366}, {"c5", 139, 340}, {"c6", 181, 340}, {"c7", 181, 298},
          {"object", 139, 299}}},
    {22, {{"c1", 139, 434}, {"c2", 181, 434}, {"p1", 160, 408}, {"c3", 130, 382},
          {"c4", 190, 382}, {"p2", 160, 356}, {"object", 160, 331}}},
    {23, {{"c1", 139, 434}, {"c2", 181, 434}, {"c3", 139, 392}, {"c4", 181, 392},
          {"p1", 160, 366}, {"c5", 139, 340}, {"c6", 181, 340}, {"p2", 160, 314},
          {"object", 160, 288}}},
    {24, {{"c2", 160, 434}, {"c3", 139, 392}, {"c4", 181, 392}, {"p1", 160, 366},
          {"c5", 139, 340}, {"c6", 181, 340}, {"p2", 160, 314}, {"object", 160, 288}}},
    {25, {{"c1", 139, 434}, {"c2", 160, 434}, {"c3", 181, 434}, {"c4", 139, 392},
          {"c5", 160, 392}, {"c6", 181, 392}, {"c7", 139, 350}, {"c8", 181, 350},
          {"object", 160, 351}, {"c9", 160, 310}, {"c10", 160, 268}}},
    {26, {{"t1", 118, 432}, {"t2", 160, 432}, {"t3", 202, 432}, {"p2", 160, 404},
          {"t4", 139, 376}, {"t5", 181, 376}, {"p1", 160, 348}, {"c1", 160, 322},
          {"object", 160, 281}}},
    {27, {{"p1", 160, 450}, {"c1", 160, 424}, {"c2", 160, 382}, {"c3", 160, 340},
          {"p2", 160, 314}, {"object", 160, 288}}},
    {28, {{"c2", 160, 434}, {"c1", 97, 434}, {"c3", 223, 434}, {"c4", 130, 392},
          {"c5", 190, 392}, {"object", 160, 350}}},
    {29, {{"c2", 160, 434}, {"c1", 97, 434}, {"c3", 223, 434}, {"c4", 130, 392},
          {"c5", 190, 392}, {"c6", 160, 350}, {"c7", 160, 308}, {"object", 170, 266}}},
    {30, {{"c2", 190, 434}, {"c1", 130, 434}, {"c3", 130, 392}, {"c4", 190, 392},
          {"c5", 160, 350}, {"object", 160, 308}}},
    {31, {{"c2", 130, 434}, {"c1", 190, 434}, {"c3", 130, 392}, {"c4", 190, 392},
          {"c5", 160, 350}, {"c6", 160, 308}, {"p1", 160, 282}, {"c7", 130, 256},
          {"object", 190, 256}}},
    {32, {{"n1", 140, 434}, {"n2", 180, 434}, {"n3", 160, 392}, {"object", 160, 351}}},
    {33, {{"p1", 120, 415}, {"p2", 200, 415}, {"p3", 160, 370}, {"c1", 160, 344},
          {"object", 160, 302}}},
    {34, {{"p1", 160, 415}, {"p2", 160, 335}, {"c1", 120, 434}, {"object", 160, 274}}},
    {35, {{"c2", 160, 434}, {"c1", 118, 434}, {"c3", 202, 434}, {"n1", 118, 392},
          {"n2", 160, 392}, {"n3", 202, 392}, {"p1", 160, 366}, {"object", 160, 340}}},
};

// The designs give whole units; the runner prints two decimals.
constexpr double tolerance = 0.005;

// Owns its id, unlike Centre, because the text it is read from is gone once the next line is
// parsed. The members share their names with Centre so that expectCentres can compare the two
// directly.
struct Printed {
    std::string id;
    double x, y;
};

// The bodies of level n as `kelvora-run --layout n` prints them: one line per body, tab
// separated id, x, y, rotation, reported width and height. Lines of another shape are skipped.
std::vector<Printed> runnerCentres(int level, const fs::path& dir) {
    // The folder is the working directory of the child process, so the caller has to create it
    // before this call.
    suite::Finished run =
        suite::run({.args = {KELVORA_RUN, "--layout", std::to_string(level)}, .dir = dir});
    // A fatal ASSERT is only allowed in a function returning void, so a failed run is recorded
    // here and parsing carries on. Whatever was printed is still returned, and a short list then
    // fails the size check in expectCentres too.
    EXPECT_EQ(run.ending.words(), "exit 0") << run.err;
    std::vector<Printed> bodies;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        // A body line such as "c1, 160.00, 434.00, 0, 42.00, 42.00", with tabs for the commas,
        // splits into exactly six cells. The check also guarantees that fields[0] to fields[2]
        // exist below.
        if (fields.size() != 6) continue;
        // std::stod throws when a cell holds no number or one out of range. The element is built
        // before it is added, so a line that throws leaves no half-filled entry behind.
        try {
            bodies.push_back({fields[0], std::stod(fields[1]), std::stod(fields[2])});
        } catch (const std::exception&) {
        }
    }
    // Skipping lines cannot hide a missing body: the list comes out shorter than the table's and
    // the size comparison reports it.
    return bodies;
}

// Body is any type with id, x and y, so the same checks serve the placements computed in this
// process and the lines parsed from the runner.
template <typename Body>
void expectCentres(const LevelCentres& expected, const std::vector<Body>& actual,
                   std::string_view source) {
    SCOPED_TRACE(std::string(source));
    // The loop indexes both lists by i, so unequal sizes must stop here. ASSERT leaves this
    // function only: the caller goes on to its next source or level.
    ASSERT_EQ(actual.size(), expected.bodies.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Centre& want = expected.bodies[i];
        SCOPED_TRACE(std::string(want.id));
        // These are EXPECTs so that one run reports every body that is off, each under its own id,
        // rather than just the first.
        EXPECT_EQ(actual[i].id, want.id);
        // Half of the runner's last printed digit: 139.996 passes for 140, while 139.99 is 0.01
        // away and fails.
        EXPECT_NEAR(actual[i].x, want.x, tolerance);
        EXPECT_NEAR(actual[i].y, want.y, tolerance);
    }
}

TEST(StartCentres07To35, EveryBodyStartsWhereTheDesignSays) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("kelvora-centres-07-35-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const LevelCentres& expected : designedCentres) {
        SCOPED_TRACE("level " + std::to_string(expected.level));
        const levels::LevelLayout* layout = levels::layoutFor(expected.level);
        // The layout is dereferenced just below, so a level without one ends the whole test here.
        ASSERT_NE(layout, nullptr);
        // The rules are checked before the runner so that a failure can be placed. If both sources
        // are off, look at the rules or the table; if only the runner is, look at how the level is
        // built or printed.
        expectCentres(expected, levels::startPlacements(*layout), "placement rules");
        expectCentres(expected, runnerCentres(expected.level, dir), "kelvora-run --layout");
    }
    fs::remove_all(dir);
}

}  // namespace
