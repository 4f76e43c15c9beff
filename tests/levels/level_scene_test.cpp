// The level scene in a headless engine: decisions, the end screen, unlocking and saving, the
// pause menu's buttons, the read-outs, on small layouts made for each case.
#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/physics/physics.h"
#include "engine/widgets/frame_animation.h"
#include "engine/widgets/widget_button.h"
#include "levels/layout_rows.h"
#include "shell/my_ads.h"
#include "tests/levels/level_scene_fixture.h"

namespace levels::test {
namespace {

using namespace rows;

// The target alone, resting on the goal platform from the start: a win within a second.
constexpr LayoutBody targetOnPlatform[] = {
    row("object", target, "-", 42, 42, "160", "restOn platform", 0, "per targetKind"),
};
// Beside the platform, 10 lower: at rest on the ground from the start. (Placed at the
// platform's height it would pass the rest test there in its first frame of falling.)
constexpr LayoutBody targetOnGround[] = {
    row("object", target, "-", 42, 42, "40", "restOn platform +10", 0, "per targetKind"),
};
// Past the ground's end and more than 50 beyond the screen's edge.
constexpr LayoutBody targetOffScreen[] = {
    row("object", target, "-", 42, 42, "380", "restOn platform", 0, "per targetKind"),
};
// A crate beside the platform that falls onto the ground, the target standing still.
constexpr LayoutBody crateBesidePlatform[] = {
    row("c1", crate, "crate6.png", 42, 42, "40", "restOn platform", 0, "default"),
    row("object", target, "-", 42, 42, "160", "restOn platform", 0, "per targetKind"),
};

// The layout only refers to the bodies through a span, so they must outlive every scene built from
// it; the constexpr arrays above last for the whole run. Whether a Next button is offered follows
// from the rule here, so a noUnlock layout has none.
LevelLayout levelOf(std::span<const LayoutBody> bodies, int level = 3,
                    UnlockRule rule = UnlockRule::unlockIfCurrent) {
    return {.levelNumber = level, .platformWidth = 100, .bodies = bodies, .dragIds = {},
            .unlockRule = rule, .hasNextLevel = rule != UnlockRule::noUnlock};
}

constexpr double slid = 150;  // ms: a slide of 100 ms is over

// In place: Menu, Restart, and Play or Next.
constexpr double pauseX = 25, pauseY = 17, rowY = 255, menuX = 110, restartX = 160, playX = 210;

// The before figure is both the number in memory and the one in the saved file when the level is
// built.
struct WinCase {
    int level;
    UnlockRule rule;
    int before, after;
};

// All the wins run on one engine, so the random picks move on from case to case and the closing
// checks can look for both kinds of advert.
TEST_F(LevelSceneTest, AWinUnlocksByTheRuleAndSavesTheNumber) {
    using enum UnlockRule;
    std::vector<std::string> advertsShown;
    const WinCase cases[] = {
        {1, unlockIfCurrentOrZero, 0, 2}, {1, unlockIfCurrentOrZero, 1, 2},
        {1, unlockIfCurrentOrZero, 5, 5}, {3, unlockIfCurrent, 3, 4},
        {3, unlockIfCurrent, 7, 7},       {74, unlockIfCurrent, 74, 75},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " from " + std::to_string(c.before));
        shell::CURRENT_LEVEL = c.before;
        writeLevelData(std::to_string(c.before));
        // The first two cases both print 2 after saving, so without clearing, the second could
        // pass on the line left by the first.
        lines.clear();
        const LevelLayout layout = levelOf(targetOnPlatform, c.level, c.rule);
        build(layout);
        ASSERT_TRUE(runUntil([&] { return !endPicture().empty(); }));
        EXPECT_EQ(endPicture(), "levelcompletion.png");
        // Adverts are closed as they are found, each by a tap that runs the engine for two ticks,
        // and gathered over all cases for the count after the loop.
        for (const std::string& advert : closeAdverts()) advertsShown.push_back(advert);
        EXPECT_EQ(shell::CURRENT_LEVEL, c.after);
        EXPECT_EQ(levelData(), std::to_string(c.after));
        EXPECT_FALSE(std::filesystem::exists(dir / "Level.data.tmp"));
        // In the rows that stay at 5 or 7 the file held that number beforehand, so this line is
        // what shows that the saving step ran at all.
        EXPECT_TRUE(printed("CURRENT_LEVEL after saving: " + std::to_string(c.after)));
        // The buttons are still sliding in when the end picture appears, so their places can only
        // be checked after this wait.
        waitMs(slid);
        EXPECT_NE(one("restart"), nullptr);
        EXPECT_NE(one("menu"), nullptr);
        ASSERT_NE(one("next"), nullptr);
        EXPECT_DOUBLE_EQ(one("next")->x(), playX);
        EXPECT_FALSE(one("pause")->isVisible());
        leave();
    }
    // One advert per win, by the pick drawn at each build: both kinds come up.
    EXPECT_EQ(advertsShown.size(), std::size(cases));
    // The fixture seeds the engine with 1, so the picks repeat from run to run. Adding or removing
    // cases, or anything else that draws a random number, can change the mix found here.
    EXPECT_NE(std::find(advertsShown.begin(), advertsShown.end(), "VideoAd"), advertsShown.end());
    EXPECT_NE(std::find(advertsShown.begin(), advertsShown.end(), "InterstitialAd"),
              advertsShown.end());
}

TEST_F(LevelSceneTest, AWinOfTheLastLevelUnlocksAndWritesNothingAndOffersNoNext) {
    shell::CURRENT_LEVEL = 75;
    writeLevelData("75");
    // Taken after the file is prepared and compared at the end: writing the same "75" again would
    // leave the contents equal but move this time.
    const auto written = std::filesystem::last_write_time(dir / "Level.data");
    const LevelLayout last = levelOf(targetOnPlatform, 75, UnlockRule::noUnlock);
    build(last);
    ASSERT_TRUE(runUntil([&] { return !endPicture().empty(); }));
    waitMs(slid);
    EXPECT_EQ(endPicture(), "levelcompletion.png");
    EXPECT_EQ(shell::CURRENT_LEVEL, 75);
    EXPECT_EQ(levelData(), "75");
    EXPECT_EQ(std::filesystem::last_write_time(dir / "Level.data"), written);
    EXPECT_EQ(countStarting("CURRENT_LEVEL after saving"), 0);
    EXPECT_NE(one("restart"), nullptr);
    EXPECT_NE(one("menu"), nullptr);
    // Asks for an empty list rather than a null from one(), because one() also returns null when
    // two objects share the id.
    EXPECT_TRUE(withId("next").empty());
}

TEST_F(LevelSceneTest, ASaveThatCannotBeWrittenLeavesTheFileAndStillPrints) {
    // A directory in the file's place makes the save fail at the point of taking the name. The
    // later checks show that the directory survives and that no temporary file is left beside it.
    std::filesystem::create_directory(dir / "Level.data");  // no file can take its name
    shell::CURRENT_LEVEL = 3;
    const LevelLayout layout = levelOf(targetOnPlatform, 3);
    build(layout);
    ASSERT_TRUE(runUntil([&] { return !endPicture().empty(); }));
    EXPECT_TRUE(printed("CURRENT_LEVEL after saving: 4"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Level.data"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Level.data.tmp"));
    // The unlock holds in memory for the rest of the session even though it could not be saved.
    EXPECT_EQ(shell::CURRENT_LEVEL, 4);
}

TEST_F(LevelSceneTest, ALossOnTheGroundShowsTheBannerUntilTheLevelIsLeft) {
    const LevelLayout layout = levelOf(targetOnGround);
    shell::CURRENT_LEVEL = 3;
    build(layout);
    // The banner serves as the sign that the loss has been decided. The end picture must not be
    // there yet; it follows 1000 ms later.
    ASSERT_TRUE(runUntil([] { return shell::myAds().banner != nullptr; }));
    EXPECT_EQ(endPicture(), "");
    waitMs(1000 + slid);
    EXPECT_EQ(endPicture(), "levelFailed.png");
    EXPECT_NE(shell::myAds().banner, nullptr);
    EXPECT_TRUE(withId("next").empty());
    EXPECT_EQ(shell::CURRENT_LEVEL, 3);
    EXPECT_EQ(levelData(), "(none)");
    EXPECT_TRUE(closeAdverts().empty());
    // The end screen does not take the banner down. Leaving does, through the scene's clean-up, so
    // it cannot stay over the next scene.
    leave();
    EXPECT_EQ(shell::myAds().banner, nullptr);
}

TEST_F(LevelSceneTest, OffScreenIsALossWithNoBanner) {
    const LevelLayout layout = levelOf(targetOffScreen);
    build(layout);
    // Nothing visible marks this decision, so the wait runs from the build, with 20 ms added for
    // the first frames, in which the loss is decided. The target starts at x 380, past the limit
    // of 320 + 50 = 370.
    waitMs(1000 + slid + 20);
    EXPECT_EQ(endPicture(), "levelFailed.png");
    EXPECT_EQ(shell::myAds().banner, nullptr);
    EXPECT_TRUE(closeAdverts().empty());
}

TEST_F(LevelSceneTest, APieceOnTheGroundGoesWithASparkHidden10msLater) {
    const LevelLayout layout = levelOf(crateBesidePlatform);
    build(layout);
    // The spark is made hidden along with the level, so it is looked up by its picture's file name
    // before anything falls. The pointer stays good while the scene lives.
    auto* spark = [&]() -> engine::DisplayObject* {
        for (std::size_t i = 0; i < view->numChildren(); ++i) {
            auto* image = dynamic_cast<engine::Image*>(&view->child(i));
            if (image && image->file() == "electricity.png") return image;
        }
        return nullptr;
    }();
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(spark->isVisible());
    // runUntil tests its condition before each tick, so it returns in the very frame in which c1
    // has gone. The spark must be checked before another tick, which is already enough to hide it.
    ASSERT_TRUE(runUntil([&] { return one("c1") == nullptr; }));
    EXPECT_TRUE(spark->isVisible());
    EXPECT_NEAR(spark->x(), 40, 1);
    // The crate starts at 455 - 21 = 434 and falls from there, so a spark at the place of contact
    // lies lower, at a larger y.
    EXPECT_GT(spark->y(), 434);
    ticks(1);
    EXPECT_FALSE(spark->isVisible());
}

// The crates of level 1 are stacked with c1 at the bottom, so it alone touches the platform. Five
// ticks let the first contacts happen while the stack still stands.
TEST_F(LevelSceneTest, OnlyPiecesStartingOnThePlatformAreDraggableAtOnce) {
    build(*layoutFor(1));
    ticks(5);
    EXPECT_TRUE(one("c1")->hasTouchListener());
    EXPECT_FALSE(one("c2")->hasTouchListener());
    EXPECT_FALSE(one("object")->hasTouchListener());
}

// Repeating the round catches leftovers: a button that outlived its resume would share its id with
// the next menu's, and one() would then return null.
TEST_F(LevelSceneTest, EachPauseMakesAMenuThatEachResumeSlidesOutAndRemoves) {
    build(*layoutFor(1));
    ticks(5);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        tap(pauseX, pauseY);
        // Physics stops with the tap itself, while the buttons are still sliding in.
        EXPECT_FALSE(engine::physics().isRunning());
        EXPECT_FALSE(one("pause")->isVisible());
        waitMs(slid);
        ASSERT_NE(one("play"), nullptr);
        EXPECT_DOUBLE_EQ(one("play")->x(), playX);
        EXPECT_DOUBLE_EQ(one("restart")->x(), restartX);
        EXPECT_DOUBLE_EQ(one("menu")->x(), menuX);
        tap(playX, rowY);
        // Resuming likewise takes effect at once; only the removal of the buttons waits for their
        // slide to end.
        EXPECT_TRUE(engine::physics().isRunning());
        EXPECT_TRUE(one("pause")->isVisible());
        waitMs(slid);
        EXPECT_TRUE(withId("play").empty());
        EXPECT_TRUE(withId("restart").empty());
        EXPECT_TRUE(withId("menu").empty());
    }
}

TEST_F(LevelSceneTest, APauseDuringASlideOutKeepsTheNewButtons) {
    build(*layoutFor(1));
    ticks(5);
    tap(pauseX, pauseY);
    waitMs(slid);
    tap(playX, rowY);
    tap(pauseX, pauseY);  // within the old buttons' 100 ms slide
    // For a moment two menus exist, the old one sliding out and the new one sliding in. When the
    // old slide ends it must remove its own buttons and not those now held by the scene.
    EXPECT_EQ(withId("play").size(), 2u);
    waitMs(slid);
    ASSERT_EQ(withId("play").size(), 1u);
    EXPECT_EQ(withId("restart").size(), 1u);
    EXPECT_EQ(withId("menu").size(), 1u);
    // Tells which one was kept: the new button comes to rest at its place, while the old one was
    // on its way out.
    EXPECT_DOUBLE_EQ(one("play")->x(), playX);
    tap(playX, rowY);  // the handles name the new ones: this resume slides them out
    EXPECT_TRUE(one("pause")->isVisible());
    waitMs(slid);
    EXPECT_TRUE(withId("play").empty());
    EXPECT_TRUE(withId("menu").empty());
}

TEST_F(LevelSceneTest, APauseBeforeTheEndScreenDoesNotStopIt) {
    const LevelLayout layout = levelOf(targetOnGround);
    build(layout);
    ASSERT_TRUE(runUntil([] { return shell::myAds().banner != nullptr; }));
    // The pause falls inside the 1000 ms between the decision and the end screen. It stops physics
    // but not that delay, so the end screen still arrives on time.
    tap(pauseX, pauseY);
    waitMs(1000 + slid);
    EXPECT_EQ(endPicture(), "levelFailed.png");
    // The second pair belongs to the end screen, which is laid over the open pause menu without
    // removing it. A loss offers no Next, and the single Play is the pause menu's.
    EXPECT_EQ(withId("restart").size(), 2u);  // the pause menu's beneath the end screen's
    EXPECT_EQ(withId("menu").size(), 2u);
    EXPECT_EQ(withId("play").size(), 1u);
    EXPECT_FALSE(one("pause")->isVisible());
    // The pause menu's Play lies beneath the end picture, where no new button covers it.
    tap(playX, rowY);
    // Had the tap reached Play, physics would be running and the pause button would be back.
    EXPECT_FALSE(engine::physics().isRunning());
    EXPECT_FALSE(one("pause")->isVisible());
}

TEST_F(LevelSceneTest, ReadOutsComeEveryFrameTheCheckRunsAndStopWithAPause) {
    // Copied so that the read-outs can be switched on for this test without touching the shared
    // layout.
    LevelLayout layout = *layoutFor(6);  // the ball on a stack: nothing decides for a while
    layout.debugPrints = true;
    build(layout);
    lines.clear();
    ticks(30);
    const std::vector<std::string> readOuts = readOutLines();
    // Thirty ticks with two lines each, the object's line and then the position line, which is why
    // the loop below steps by two.
    ASSERT_EQ(readOuts.size(), 60u);
    const std::regex objectLine(R"(object\.y = (\d+) actual = (\d+(\.\d+)?))");
    for (std::size_t i = 0; i < readOuts.size(); i += 2) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(readOuts[i], m, objectLine)) << readOuts[i];
        // The first figure is the height rounded up to a whole number, the second the height
        // itself: 309.2 has to be shown as 310.
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(std::ceil(std::stod(m[2])))) << readOuts[i];
        // The rest height of a ball on the platform, 455 - 19 = 436, which stays the same from
        // frame to frame.
        EXPECT_EQ(readOuts[i + 1], "position 436 actual = 436");
    }
    tap(pauseX, pauseY);
    // Cleared only after the tap, since the frames that carry the tap can still print before the
    // pause takes hold.
    lines.clear();
    ticks(10);
    EXPECT_TRUE(readOutLines().empty());
}

TEST_F(LevelSceneTest, TheCrateCheckWritesNoReadOuts) {
    build(*layoutFor(1));
    lines.clear();
    ticks(30);
    EXPECT_TRUE(readOutLines().empty());
}

}  // namespace
}  // namespace levels::test
