/*
 * Owns the game's connection to three advert services and chooses between them when an advert is
 * wanted. The constructor fills in the ids, starts the two display networks and asks for adverts
 * ahead of time; the video service is started separately by video_init(). Requests for a
 * full-screen advert fall from one service to the next according to what is ready. One shared
 * instance is made on the first myAds() call and lasts until forgetMyAds().
 */
#include "shell/my_ads.h"

#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/system/console.h"
#include "shell/ad_settings.h"

namespace shell {
namespace {

using engine::ads::InterDelegate;

// A console line that names the interstitial network: "InterClient: <what>".
void sayInter(const std::string& what) { engine::print("InterClient: " + what); }

// "InterClient: <event> <location>", with "?" after the two interstitial questions.
InterDelegate::LocationEvent interstitialLine(std::string event) {
    // The event text is captured by value, since the callback outlives this call. For
    // "interstitial cached" at location "menu" it prints "InterClient: interstitial cached menu".
    return [event](const std::string& location) { sayInter(event + " " + location); };
}

InterDelegate::LocationQuestion interstitialQuestion(std::string event) {
    return [event](const std::string& location) {
        sayInter(event + " " + location + "?");
        return true;
    };
}

InterDelegate::Event moreAppsLine(std::string event) {
    return [event] { sayInter(event); };
}

InterDelegate::Question moreAppsQuestion(std::string event) {
    return [event] {
        sayInter(event);
        return true;
    };
}

// The questions all answer yes, so the delegate never holds an advert back; the other callbacks
// only print. Designated initialisers must stay in the order in which InterDelegate declares its
// fields.
InterDelegate makeDelegate() {
    return {
        .mayRequestInterstitial = interstitialQuestion("may request interstitial"),
        .mayShowInterstitial = interstitialQuestion("may show interstitial"),
        .interstitialCached = interstitialLine("interstitial cached"),
        .interstitialFailedToLoad = interstitialLine("interstitial failed to load"),
        .interstitialDismissed = interstitialLine("interstitial dismissed"),
        .interstitialClosed = interstitialLine("interstitial closed"),
        .interstitialClicked = interstitialLine("interstitial clicked"),
        .interstitialShown = interstitialLine("interstitial shown"),
        .mayShowLoadingViewForMoreApps = [] { return true; },
        .mayRequestMoreApps = moreAppsQuestion("may request more apps"),
        .mayShowMoreApps = moreAppsQuestion("may show more apps"),
        .moreAppsCached = moreAppsLine("more apps cached"),
        .moreAppsFailedToLoad = moreAppsLine("more apps failed to load"),
        .moreAppsDismissed = moreAppsLine("more apps dismissed"),
        .moreAppsClosed = moreAppsLine("more apps closed"),
        .moreAppsClicked = moreAppsLine("more apps clicked"),
        .moreAppsShown = moreAppsLine("more apps shown"),
        .mayRequestInterstitialsInFirstSession = [] { return true; },
    };
}

// Hands out the holder itself, not the object, so that myAds() can fill it and forgetMyAds() can
// empty it. It starts out null.
std::unique_ptr<MyAds>& module() {
    static std::unique_ptr<MyAds> made;
    return made;
}

}  // namespace

MyAds::MyAds() {
    provider = adsettings::provider;
    appIdVideo = adsettings::appIdVideo;
    // interdata is made before inter, which registers with it.
    appId = adsettings::appId;
    appSignature = adsettings::appSignature;
    appBundle = "com.varnodelia.kelvora";
    appVersion = "1.1";
    BANNERNET_IDS = {{"Android", adsettings::bannerNetId}};
    // The ids must be filled in before this call, which passes them on.
    BannerNet.startSession(BANNERNET_IDS);
    PLACEMENT_IDS_BANNER = {{"Android", adsettings::placementBanner}};
    PLACEMENT_IDS_FULLSCREEN = {{"Android", adsettings::placementFullscreen}};
    // Needed before inter.start(), which is given the delegate along with the ids set above.
    delegate = makeDelegate();
    inter.start(appId, appSignature, delegate, appVersion, appBundle);
    inter.startSession();
    caching_Ads();
}

// Asked for ahead of time, so that the later hasCached questions can find something ready.
void MyAds::caching_Ads() {
    inter.cacheInterstitial();
    inter.cacheMoreApps();
}

// Called on each build of the main menu, unlike the constructor's session starts, which run once
// per instance. The listener captures this.
void MyAds::video_init() {
    ads.start(provider, appIdVideo,
              [this](const engine::ads::AdServiceEvent& event) { functionAdListener(event); });
}

void MyAds::bannernet_banner() {
    const double cw = engine::Display::contentWidth, ch = engine::Display::contentHeight;
    // A strip of full width and 40 high, centred 20 above the bottom edge: with a content height
    // of 480 it covers y 440 to 480. Showing it is left to the caller, and the pointer is kept for
    // releaseBanner().
    banner = &BannerNet.banner({cw / 2, ch - 20, cw, 40}, PLACEMENT_IDS_BANNER);
}

// The availability call is made only if the service offers it. Otherwise the answer is false and
// show_video_ad() takes its fallback.
bool MyAds::isVideoAvailable() { return ads.offersAvailabilityQuestion() && ads.isAdAvailable(); }

// Tries the video service, then a cached interstitial, then BannerNet's full-screen advert. The
// result is true on each path, so it does not tell which one was used.
bool MyAds::show_video_ad() {
    if (isVideoAvailable()) {
        ads.show(engine::ads::AdService::AdKind::interstitial, true);
    } else {
        inter_show_ad();
    }
    return true;
}

bool MyAds::inter_show_ad() {
    if (inter.hasCachedInterstitial()) {
        sayInter("interstitial loaded from cache");
        inter.showInterstitial();
    } else {
        BannerNet.showFullscreen(
            [this](const engine::ads::FullscreenEvent& event) { bannerNetListener(event); },
            PLACEMENT_IDS_FULLSCREEN);
    }
    return true;
}

bool MyAds::inter_show_more_ad() {
    if (inter.hasCachedMoreApps()) {
        sayInter("more apps loaded from cache");
    }
    // Runs with or without a cached page; the check above decides only whether the line is
    // printed.
    inter.showMoreApps();
    return true;
}

void MyAds::functionAdListener(const engine::ads::AdServiceEvent& event) {
    // Only a failed start is reported; other events pass silently.
    if (event.type == engine::ads::AdServiceEvent::Type::adStart && event.isError) {
        engine::print("Video network: error starting an advert");
    }
}

void MyAds::bannerNetListener(const engine::ads::FullscreenEvent& event) {
    engine::print("Event: " + event.type);
}

void MyAds::releaseBanner() {
    if (banner == nullptr) return;
    banner->release();
    // Clearing the pointer makes a second call do nothing, so scenes can call this from clean()
    // without knowing whether a banner is up.
    banner = nullptr;
}

MyAds& myAds() {
    if (!module()) module() = std::make_unique<MyAds>();
    return *module();
}

// References obtained from myAds() earlier are invalid after this. The next myAds() call makes a
// new instance, whose constructor starts the sessions again.
void forgetMyAds() { module().reset(); }

}  // namespace shell
