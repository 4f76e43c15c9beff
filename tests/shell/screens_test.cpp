// The director, the transit screens, the level-select pages and the sound switch, in process.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/widgets/image_button.h"
#include "shell/transit_scene.h"
#include "tests/shell/shell_fixture.h"

namespace shell::test {
namespace {

using Screens = ShellTest;

// All cases run in one go from the main menu without a reset, since none of them may leave it.
// That is why the refusal always names "mainmenu" as the scene kept.
TEST_F(Screens, ChangeSceneIgnoresNoNameAndTheCurrentOneAndRefusesUnknownNames) {
    director->changeScene("mainmenu");
    // Kept to compare by address: an ignored or refused change must leave the very same view
    // standing, not build an equal one.
    engine::Group* menuView = director->view;
    takeLines();
    struct Case {
        std::optional<std::string> name;
        bool printsRefusal;
    };
    // No name and the current name are passed over in silence; the rest print one line. Game76 and
    // levelmenu4 lie one past the last level and page used in this file, and loadlevel07 has a
    // leading zero.
    for (const Case& c : {Case{std::nullopt, false}, Case{"mainmenu", false},
                          Case{"Game76", true}, Case{"loadlevel0", true}, Case{"loadlevel07", true},
                          Case{"levelmenu4", true}, Case{"main", true}, Case{"", true}}) {
        SCOPED_TRACE(c.name.value_or("(none)"));
        if (c.name) {
            director->changeScene(*c.name);
        } else {
            director->changeScene(std::nullopt);
        }
        EXPECT_EQ(director->scene, "mainmenu");
        EXPECT_EQ(director->view, menuView);
        EXPECT_TRUE(shows("PlayButton"));
        const auto printed = takeLines();
        // Ends the test on a wrong count, so that printed[0] below exists whenever it is read.
        ASSERT_EQ(printed.size(), c.printsRefusal ? 1u : 0u);
        if (c.printsRefusal) {
            EXPECT_EQ(printed[0], "changeScene: there is no scene \"" + *c.name +
                                      "\"; staying in \"mainmenu\"");
        }
    }
}

TEST_F(Screens, TransitScreensChangeSceneAfterOneSecondCleanUpLineFirst) {
    struct Case {
        std::string scene, next;
        std::vector<std::string> cleanLines;
    };
    for (const Case& c : {Case{"loadmainmenu", "mainmenu", {}},
                          Case{"loadlevel3", "Game3", {TransitScene::cleanUpLine}},
                          Case{"loadlevel75", "Game75", {TransitScene::cleanUpLine}}}) {
        SCOPED_TRACE(c.scene);
        director->changeScene("levelmenu1");  // anything else, so the transit screen is new
        director->changeScene(c.scene);
        // The picture is on the stage, over the content, outside the empty view.
        EXPECT_EQ(director->view->numChildren(), 0u);
        auto& stage = engine::display().stage();
        // The last child is drawn last, hence on top. The cast gives null for anything but an
        // image, and the assertion after it stops the test before the pointer is used.
        auto* picture = dynamic_cast<engine::Image*>(&stage.child(stage.numChildren() - 1));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->file(), c.scene == "loadmainmenu" ? "splashscreen.png" : "loading.png");
        EXPECT_DOUBLE_EQ(picture->x(), 160);
        EXPECT_DOUBLE_EQ(picture->y(), 240);
        EXPECT_DOUBLE_EQ(picture->width(), 360);
        EXPECT_DOUBLE_EQ(picture->height(), 570);
        // Drops what entering the screen printed, so that the lines taken after the change start
        // with the clean-up line.
        takeLines();
        tap(160, 240);  // touches do not shorten it: 2 of the 60 ticks of a second
        // With the 2 ticks of the tap this makes 59, one short of the second, so the transit
        // screen must still be there; the next tick is the 60th and must change the scene.
        ticks(57);
        EXPECT_EQ(director->scene, c.scene);
        ticks(1);
        EXPECT_EQ(director->scene, c.next);
        const auto printed = takeLines();
        // Compares just the beginning of the output, because the scene that follows may print
        // lines of its own.
        for (std::size_t i = 0; i < c.cleanLines.size(); ++i) {
            ASSERT_LT(i, printed.size());
            EXPECT_EQ(printed[i], c.cleanLines[i]);
        }
        if (c.cleanLines.empty() && !printed.empty()) {
            EXPECT_NE(printed[0], TransitScene::cleanUpLine);
        }
    }
    director->changeScene("loadmainmenu");  // leave the level while the engine runs
}

// The page's view in drawing order: background, title, each level button followed by its lock
// where locked, the navigation buttons.
struct PageCase {
    int currentLevel;
    std::string scene;
    // A page holds 25 levels from here on: 1 to 25, 26 to 50 or 51 to 75.
    int firstLevel;
    // Levels whose button is active and has no lock. Spelled out per case, not worked out from
    // currentLevel, because level 1 is open even at 0.
    std::set<int> open;
    std::vector<std::pair<std::string, double>> nav;  // id, x
};

// Both ends are included; a from above to gives an empty set.
std::set<int> levels(int from, int to) {
    std::set<int> all;
    for (int n = from; n <= to; ++n) all.insert(n);
    return all;
}

TEST_F(Screens, LevelSelectPagesLockEveryLevelAboveCurrentLevelButLevelOne) {
    const std::vector<std::pair<std::string, double>> nav1{{"MenuButton", 60}, {"NextButton", 260}};
    const std::vector<std::pair<std::string, double>> nav2{
        {"PreviousButton", 60}, {"MenuButton", 160}, {"NextButton", 260}};
    const std::vector<std::pair<std::string, double>> nav3{{"PreviousButton", 60}, {"MenuButton", 260}};
    // 25 and 26 straddle a page border: at 25 the second page is locked throughout, at 26 its
    // first level alone opens.
    for (const PageCase& c : {PageCase{1, "levelmenu1", 1, {1}, nav1},
                              PageCase{1, "levelmenu2", 26, {}, nav2},
                              PageCase{1, "levelmenu3", 51, {}, nav3},
                              PageCase{25, "levelmenu1", 1, levels(1, 25), nav1},
                              PageCase{25, "levelmenu2", 26, {}, nav2},
                              PageCase{26, "levelmenu2", 26, {26}, nav2},
                              PageCase{26, "levelmenu3", 51, {}, nav3},
                              PageCase{75, "levelmenu3", 51, levels(51, 75), nav3},
                              PageCase{0, "levelmenu1", 1, {1}, nav1}}) {
        SCOPED_TRACE(c.scene + " at CURRENT_LEVEL " + std::to_string(c.currentLevel));
        // Some neighbouring cases use the same page, and a change to the current scene is ignored.
        // Going elsewhere first makes the page get built anew.
        director->changeScene("loadmainmenu");
        // Has to be set before the page is entered, which is when its locks are laid out.
        CURRENT_LEVEL = c.currentLevel;
        director->changeScene(c.scene);
        const engine::Group& view = *director->view;
        // Cursor over the view's children. An open level takes one child and a locked one two, so
        // positions depend on the case: levelmenu1 at CURRENT_LEVEL 1 has 2 + 25 + 24 locks + 2
        // navigation buttons = 53.
        std::size_t i = 0;
        auto* background = dynamic_cast<engine::Image*>(&view.child(i++));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->file(), "bg1.png");
        EXPECT_DOUBLE_EQ(background->width(), 360);
        auto* title = dynamic_cast<engine::Text*>(&view.child(i++));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), "Level Select");
        EXPECT_DOUBLE_EQ(title->x(), 160);
        EXPECT_DOUBLE_EQ(title->y(), engine::display().screenOriginY() + 25);
        for (int n = c.firstLevel; n < c.firstLevel + 25; ++n) {
            SCOPED_TRACE("level " + std::to_string(n));
            ASSERT_LT(i, view.numChildren());
            auto* button = dynamic_cast<engine::ImageButton*>(&view.child(i++));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->id(), "Level" + std::to_string(n) + "Button");
            // Place in a grid of five columns, counted from 0. Level 33 on the second page has k =
            // 7: column 2, row 1, so x = 160 and y = 100.
            const int k = n - c.firstLevel;
            EXPECT_DOUBLE_EQ(button->x(), 60 + 50 * (k % 5));
            EXPECT_DOUBLE_EQ(button->y(), 50 + 50 * (k / 5));
            const bool open = c.open.contains(n);
            EXPECT_EQ(button->isActive(), open);
            // A look ahead that leaves i alone, as the next child may be the lock or already the
            // following button.
            auto* lock = i < view.numChildren() ? dynamic_cast<engine::Image*>(&view.child(i)) : nullptr;
            if (open) {
                // Whatever follows an open level may be of another type or an image with another
                // file, but not a lock.
                EXPECT_TRUE(lock == nullptr || lock->file() != "LevelBtnLock.png");
                continue;
            }
            ASSERT_NE(lock, nullptr);
            EXPECT_EQ(lock->file(), "LevelBtnLock.png");
            EXPECT_DOUBLE_EQ(lock->x(), button->x());
            EXPECT_DOUBLE_EQ(lock->y(), button->y());
            EXPECT_DOUBLE_EQ(lock->width(), 40);
            // Steps over the lock now that it has been checked.
            ++i;
        }
        for (const auto& [id, x] : c.nav) {
            ASSERT_LT(i, view.numChildren());
            const auto& button = view.child(i++);
            EXPECT_EQ(button.id(), id);
            EXPECT_DOUBLE_EQ(button.x(), x);
            EXPECT_DOUBLE_EQ(button.y(), 350);
        }
        // Every child has been accounted for, so a stray or doubled one fails here.
        EXPECT_EQ(i, view.numChildren());
        EXPECT_EQ(shows("BannerAd"), c.scene == "levelmenu1");
    }
}

// The page test finds this button active and without a lock at 0, so the tap does reach it; it
// must neither change the scene nor print a line.
TEST_F(Screens, LevelOneBelowCurrentLevelOneShowsOpenButDoesNothing) {
    CURRENT_LEVEL = 0;
    director->changeScene("levelmenu1");
    takeLines();
    tapId("Level1Button");
    EXPECT_EQ(director->scene, "levelmenu1");
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(Screens, SoundSwitchStartsFromTheVolumeAndTogglesIt) {
    struct Case {
        double startVolume;
        const char* volumeLine;
        bool enableShown, disableShown;  // at the start
        const char* tappedLine;          // after a tap on the switch
        double volumeAfter;
    };
    // At 0 or 1 one button of the pair shows. At 0.5 both do, and the tap lands on disableVolume,
    // so the volume goes to 0.
    for (const Case& c : {Case{0, "Volume: 0", true, false, "Volume enabled: 1", 1},
                          Case{1, "Volume: 1", false, true, "Volume disabled: 0", 0},
                          Case{0.5, "Volume: 0.5", true, true, "Volume disabled: 0", 0}}) {
        SCOPED_TRACE(c.volumeLine);
        // Leaves the main menu, so that entering it again builds the switch from the volume set
        // next.
        director->changeScene("loadmainmenu");
        engine::audio().setVolume(c.startVolume);
        director->changeScene("mainmenu");
        auto* enable = director->view->findById("enableVolume");
        auto* disable = director->view->findById("disableVolume");
        ASSERT_TRUE(enable && disable);
        EXPECT_EQ(takeLines().front(), c.volumeLine);
        // Shown means visible and active together, for a button may have one without the other.
        EXPECT_EQ(enable->isVisible() && enable->isActive(), c.enableShown);
        EXPECT_EQ(disable->isVisible() && disable->isActive(), c.disableShown);
        EXPECT_EQ(enable->x(), disable->x());
        EXPECT_EQ(enable->y(), disable->y());

        waitMs(200);  // the advert networks' first answers
        // Clears the adverts' output, because the tap's output is compared as a whole and must be
        // a single line.
        takeLines();
        tap(enable->x(), enable->y());  // the one on top takes it
        EXPECT_EQ(takeLines(), std::vector<std::string>{c.tappedLine});
        EXPECT_EQ(engine::audio().volume(), c.volumeAfter);
        const bool soundOn = c.volumeAfter == 1;
        EXPECT_EQ(enable->isVisible() && enable->isActive(), !soundOn);
        EXPECT_EQ(disable->isVisible() && disable->isActive(), soundOn);
        // Even from 0.5, where both were showing, one tap must leave a single button.
        EXPECT_FALSE(enable->isVisible() && disable->isVisible());
    }
}

TEST_F(Screens, MainMenuRowStandsEdgeToEdgeInDrawingOrder) {
    director->changeScene("mainmenu");
    const engine::Group& view = *director->view;
    // The background and the four buttons; stopping here on another count keeps the child indexes
    // below in range.
    ASSERT_EQ(view.numChildren(), 5u);
    auto* background = dynamic_cast<engine::Image*>(&view.child(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->file(), "mainmenu.png");
    struct Expected {
        const char* id;
        double x;
    };
    // The x values 90, 160 and 230 are 70 apart, just the width of a button, so the row has no
    // gaps or overlaps. The two volume buttons share the middle place, and disableVolume, drawn
    // later, lies on top, which the half-volume case of the sound test relies on.
    const Expected row[] = {{"PlayButton", 90}, {"MoreGamesButton", 230}, {"enableVolume", 160},
                            {"disableVolume", 160}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view.child(i + 1).id(), row[i].id);
        EXPECT_DOUBLE_EQ(view.child(i + 1).x(), row[i].x);
        EXPECT_DOUBLE_EQ(view.child(i + 1).width(), 70);
        EXPECT_DOUBLE_EQ(view.child(i + 1).height(), 70);
    }
}

}  // namespace
}  // namespace shell::test
