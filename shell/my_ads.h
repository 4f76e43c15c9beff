#pragma once
// The advert module: made at its first use (the first build of the main menu) and kept for
// the whole run. It holds the clients of the three networks and the game's settings for them;
// the screens reach it through myAds().
#include <string>

#include "engine/ads/ad_service.h"
#include "engine/ads/banner_net_client.h"
#include "engine/ads/inter_client.h"
#include "engine/ads/inter_data.h"
#include "engine/ads/inter_delegate.h"

namespace shell {

class MyAds {
public:
    // The load: sets the fields in the order below, starts the banner network's session and
    // the interstitial client, and asks for the run's only caching.
    MyAds();
    MyAds(const MyAds&) = delete;
    MyAds& operator=(const MyAds&) = delete;

    engine::ads::AdService ads;
    std::string provider;
    std::string appIdVideo;
    engine::ads::InterData interdata;
    engine::ads::InterClient inter{interdata};
    std::string appId;
    std::string appSignature;  // a secret: never printed
    std::string appBundle;
    std::string appVersion;
    engine::ads::BannerNetClient BannerNet;
    engine::ads::PlatformIds BANNERNET_IDS;
    engine::ads::PlatformIds PLACEMENT_IDS_BANNER;
    engine::ads::PlatformIds PLACEMENT_IDS_FULLSCREEN;
    engine::ads::InterDelegate delegate;
    // The banner last made by bannernet_banner, or null. A scene shows it; its clean()
    // releases it by the banner rule (releaseBanner).
    engine::ads::BannerAd* banner = nullptr;

    void caching_Ads();
    void video_init();
    void bannernet_banner();  // leaves a new banner, not shown, in `banner`
    bool isVideoAvailable();
    bool show_video_ad();       // video, else interstitial, else full-screen advert
    bool inter_show_ad();       // interstitial, else full-screen advert
    bool inter_show_more_ad();
    void functionAdListener(const engine::ads::AdServiceEvent& event);
    void bannerNetListener(const engine::ads::FullscreenEvent& event);

    // The banner rule: release the banner if there is one, then forget it.
    void releaseBanner();
};

// Made by the first call.
MyAds& myAds();

// Drops the module so that the next myAds() makes a new one. For tests that start a new
// engine; call it while the engine that the module showed its adverts on still runs.
void forgetMyAds();

}  // namespace shell
