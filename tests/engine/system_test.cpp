// Console, random numbers, files and the App's set-up failures.
#include <set>
#include <string>
#include <vector>

#include "engine/system/console.h"
#include "engine/system/files.h"
#include "engine/system/random.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {
namespace {

using SystemTest = EngineTest;

// The sink gets the line without a newline and with its tabs kept. An empty print still makes a
// call, so two prints give two entries.
TEST_F(SystemTest, ConsoleSinkGetsOneCallPerLine) {
    std::vector<std::string> lines;
    console().setSink([&](std::string_view line) { lines.emplace_back(line); });
    print("System Memory Used:\t1.000\tMb");
    print("");
    EXPECT_EQ(lines, (std::vector<std::string>{"System Memory Used:\t1.000\tMb", ""}));
}

TEST_F(SystemTest, RandomRepeatsFromItsSeedAndStaysInRange) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 200; ++i) values.push_back(engine::random(3));
        return values;
    };
    std::vector<int> first = draw();
    // Each draw moves the app's generator on by 200 values, so the second matches the first only
    // because a new app starts the sequence over.
    makeApp(0, 0);  // the same seed again
    EXPECT_EQ(draw(), first);
    // The set drops repeats, so this one comparison shows both that nothing fell outside 1 to 3
    // and that both ends are reached.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(engine::random().between(5, 5), 5);
}

TEST_F(SystemTest, DocumentsFolderIsMadeAndNamesItsFiles) {
    EXPECT_TRUE(std::filesystem::is_directory(dir / "documents"));
    EXPECT_EQ(files().documentPath("Level.data"), dir / "documents" / "Level.data");
    EXPECT_EQ(files().assetPath("crate1.png"), dir / "assets" / "crate1.png");
}

TEST_F(SystemTest, UnwritableDocumentsFolderIsKeptWithoutFailing) {
    app.reset();
    AppConfig config;
    config.headless = true;
    config.assetDir = dir / "assets";
    // The kernel lets nobody make folders directly under /proc, not even root, so this fails
    // whichever user runs the test.
    config.documentsDir = "/proc/kelvora-cannot-be-made";
    App unwritable(config);
    EXPECT_EQ(unwritable.files().documentsDirectory(), config.documentsDir);
}

TEST_F(SystemTest, MissingAssetFolderStopsTheAppWithOneClearLine) {
    app.reset();
    AppConfig config;
    config.headless = true;
    config.assetDir = dir / "no-such-assets";
    config.documentsDir = dir / "documents";
    try {
        App broken(config);
        // Reached only if the constructor did not throw; FAIL then returns from the test at once.
        FAIL() << "no error";
    } catch (const EngineError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("no-such-assets"), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos);
    }
    // A constructor that throws never gets its destructor run, so the current app must be cleared
    // some other way on this path.
    EXPECT_EQ(App::currentOrNull(), nullptr);
    config.assetDir = dir / "assets";
    App afterwards(config);  // a failed start leaves nothing behind
    EXPECT_EQ(&App::current(), &afterwards);
}

}  // namespace
}  // namespace engine::test
