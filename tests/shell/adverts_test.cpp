// The advert module's chains over the stand-in networks, each with each of its fallbacks.
#include <string>
#include <vector>

#include "engine/ads/stand_in_settings.h"
#include "tests/shell/shell_fixture.h"

namespace shell::test {
namespace {

class Adverts : public ShellTest {
protected:
    // The module as the first main menu makes it, its caching answered.
    void load(const engine::ads::StandInSettings& settings) {
        engine::ads::standInSettings() = settings;
        myAds().video_init();
        waitMs(200);
        // Drops the caching's own lines, so that the next takeLines() holds only what the test
        // itself causes.
        takeLines();
    }
};

// A shown interstitial prints these three lines in this order, whether it was asked for directly
// or stands in for a video.
constexpr const char* fromCache = "InterClient: interstitial loaded from cache";
constexpr const char* mayShow = "InterClient: may show interstitial default?";
constexpr const char* shown = "InterClient: interstitial shown default";

struct ChainCase {
    const char* name;
    engine::ads::StandInSettings settings;  // video ready, question offered, inter, more
    // A pointer to member, so that one loop body can run all three show calls.
    bool (MyAds::*operation)();
    // Compared whole and in order: an empty list means that nothing may be printed, as for the
    // video.
    std::vector<std::string> shownLines;
    // With "Close" added it is also the id of the close mark: "VideoAd" gives "VideoAdClose".
    std::string page;      // what the player sees
    bool tapClose;         // on the close mark, else on the advert itself
    std::vector<std::string> goneLines;
};

TEST_F(Adverts, EachChainFallsBackInTurn) {
    const std::vector<std::string> interClosed{"InterClient: interstitial closed default",
                                               "InterClient: interstitial dismissed default"};
    const std::vector<std::string> interClicked{"InterClient: interstitial clicked default",
                                                "InterClient: interstitial dismissed default"};
    // A video needs both the first and the second setting, so one row turns off each alone. With
    // {true, false, false, true} the video is ready but the question is not offered, so the video
    // is passed over; there is no interstitial either, and FullscreenAd comes up, printing "Event:
    // shown".
    const ChainCase cases[] = {
        {"video", {true, true, true, true}, &MyAds::show_video_ad, {}, "VideoAd", true, {}},
        {"no video ready", {false, true, true, true}, &MyAds::show_video_ad,
         {fromCache, mayShow, shown}, "InterstitialAd", true, interClosed},
        {"no availability question", {true, false, true, true}, &MyAds::show_video_ad,
         {fromCache, mayShow, shown}, "InterstitialAd", false, interClicked},
        {"no question, no interstitial", {true, false, false, true}, &MyAds::show_video_ad,
         {"Event: shown"}, "FullscreenAd", true, {"Event: closed"}},
        {"no video, no interstitial", {false, true, false, true}, &MyAds::show_video_ad,
         {"Event: shown"}, "FullscreenAd", false, {"Event: clicked"}},
        {"interstitial", {true, true, true, true}, &MyAds::inter_show_ad,
         {fromCache, mayShow, shown}, "InterstitialAd", true, interClosed},
        {"no interstitial", {true, true, false, true}, &MyAds::inter_show_ad, {"Event: shown"},
         "FullscreenAd", true, {"Event: closed"}},
        {"more apps", {true, true, true, true}, &MyAds::inter_show_more_ad,
         {"InterClient: more apps loaded from cache", "InterClient: may show more apps",
          "InterClient: more apps shown"},
         "MoreAppsPage", true, {"InterClient: more apps closed", "InterClient: more apps dismissed"}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        forgetMyAds();
        load(c.settings);
        EXPECT_TRUE((myAds().*c.operation)());
        EXPECT_EQ(takeLines(), c.shownLines);
        // Looks for all four pages, so a chain that puts up a fallback as well as its first choice
        // fails too.
        for (const char* page : {"VideoAd", "InterstitialAd", "FullscreenAd", "MoreAppsPage"}) {
            EXPECT_EQ(shows(page), page == c.page) << page;
        }
        if (c.tapClose) {
            tapId(c.page + "Close");
        } else {
            // A point on the advert away from its close mark: an interstitial reports this as
            // clicked, not closed, but is dismissed either way.
            tap(160, 400);
        }
        EXPECT_EQ(takeLines(), c.goneLines);
        EXPECT_FALSE(shows(c.page));
    }
}

TEST_F(Adverts, LoadAsksForItsCachingOnceAndSaysWhatCameOfIt) {
    struct Case {
        engine::ads::StandInSettings settings;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{{true, true, true, true},
                               {"InterClient: may request interstitial default?",
                                "InterClient: interstitial cached default",
                                "InterClient: may request more apps", "InterClient: more apps cached"}},
                          Case{{true, true, false, false},
                               {"InterClient: may request interstitial default?",
                                "InterClient: interstitial failed to load default",
                                "InterClient: may request more apps",
                                "InterClient: more apps failed to load"}}}) {
        forgetMyAds();
        // Clears what came before, since the check after myAds() wants no line at all.
        takeLines();
        engine::ads::standInSettings() = c.settings;
        myAds();
        EXPECT_TRUE(takeLines().empty());  // the network answers later, between frames
        waitMs(200);
        EXPECT_EQ(takeLines(), c.lines);
        // The second case matters here too: a caching that failed is not asked for again by a
        // later menu.
        myAds().video_init();  // as every later main menu does
        waitMs(200);
        EXPECT_TRUE(takeLines().empty());
    }
}

TEST_F(Adverts, VideoServiceErrorIsPrintedOnlyForAStartWithTheErrorFlag) {
    using Event = engine::ads::AdServiceEvent;
    struct Case {
        Event event;
        bool printed;
    };
    load({});
    for (const Case& c : {Case{{Event::Type::adStart, true}, true},
                          Case{{Event::Type::adStart, false}, false},
                          Case{{Event::Type::adEnd, true}, false}}) {
        // Neither half is enough alone: a start without the flag and an end with it both print
        // nothing.
        myAds().functionAdListener(c.event);
        EXPECT_EQ(takeLines().size(), c.printed ? 1u : 0u);
    }
    // A show that the service cannot serve reports such a start to the module's listener.
    engine::ads::standInSettings().videoReady = false;
    // Goes straight to the service, as show_video_ad() would turn to the interstitial when no
    // video is ready.
    myAds().ads.show(engine::ads::AdService::AdKind::interstitial, true);
    EXPECT_EQ(takeLines(), std::vector<std::string>{"Video network: error starting an advert"});
}

TEST_F(Adverts, BannerIsAFullWidthStripAtTheFootShownByItsCallerAndReleasedOnce) {
    load({});
    // Only makes the banner; it stays unseen until the caller shows it.
    myAds().bannernet_banner();
    ASSERT_NE(myAds().banner, nullptr);
    EXPECT_FALSE(shows("BannerAd"));
    myAds().banner->show();
    engine::DisplayObject* strip = engine::display().findVisibleById("BannerAd");
    ASSERT_NE(strip, nullptr);
    EXPECT_DOUBLE_EQ(strip->contentCentreX(), 160);
    // A height of 40 around 460 covers 440 to 480, and a width of 320 around 160 covers 0 to 320.
    EXPECT_DOUBLE_EQ(strip->contentCentreY(), 460);
    EXPECT_DOUBLE_EQ(strip->width(), 320);
    EXPECT_DOUBLE_EQ(strip->height(), 40);
    // Stays over what the game adds to the stage later.
    engine::display().newImage(nullptr, "bg1.png", 360, 570).setPosition(160, 240);
    // The image was added after the strip and would be the last child; the strip is back in front
    // once a frame has run.
    ticks(1);
    auto& stage = engine::display().stage();
    EXPECT_EQ(&stage.child(stage.numChildren() - 1), strip);

    myAds().releaseBanner();
    EXPECT_EQ(myAds().banner, nullptr);
    EXPECT_FALSE(shows("BannerAd"));
    myAds().releaseBanner();  // a second scene's clean() finds nothing to release
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(Adverts, MoreAppsPageNotCachedIsFetchedBehindALoadingView) {
    load({true, true, true, false});
    myAds().inter_show_more_ad();
    EXPECT_TRUE(shows("MoreAppsLoading"));
    EXPECT_TRUE(takeLines().empty());  // no page cached: no from-cache line
    // The new request is answered within this time, and fails because the setting still offers no
    // page, so the loading view goes and nothing takes its place.
    waitMs(200);
    EXPECT_FALSE(shows("MoreAppsLoading"));
    EXPECT_FALSE(shows("MoreAppsPage"));
    EXPECT_EQ(takeLines(), (std::vector<std::string>{"InterClient: may request more apps",
                                                     "InterClient: more apps failed to load"}));
}

}  // namespace
}  // namespace shell::test
