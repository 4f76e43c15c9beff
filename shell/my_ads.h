#pragma once
// The advert module: made at its first use (the first build of the main menu) and kept for
// the whole run. Other screens reach it through myAds().
#include <memory>

namespace engine::ads {
class BannerAd;
}

namespace shell {

class MyAds {
public:
    bool show_video_ad();
    bool inter_show_ad();
    bool inter_show_more_ad();
    void bannernet_banner();
    void video_init();

    // The banner last made by bannernet_banner, or null. A scene shows it, and its clean()
    // releases it and clears the field (the banner rule: releaseBanner()).
    engine::ads::BannerAd* banner = nullptr;
    void releaseBanner();
};

MyAds& myAds();

}  // namespace shell
