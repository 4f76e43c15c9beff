#pragma once
// Stand-in client of the banner network: banners, a full-screen advert and the network's
// advert link (shown as a full-screen page here, as there is no browser to open).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/banner_ad.h"

namespace engine::ads {

class AdScreen;

// Identifiers by platform name; the game fills "Android" only.
using PlatformIds = std::map<std::string, std::string>;

struct FullscreenEvent {
    std::string type;  // "shown", "clicked", "closed"
};

class BannerNetClient {
public:
    using FullscreenListener = std::function<void(const FullscreenEvent&)>;

    BannerNetClient();
    ~BannerNetClient();
    BannerNetClient(const BannerNetClient&) = delete;
    BannerNetClient& operator=(const BannerNetClient&) = delete;

    void startSession(const PlatformIds& appIds);  // the stand-in serves without one

    // A new banner, not shown yet; the client owns it until its release().
    BannerAd& banner(const BannerArea& area, const PlatformIds& placementIds);
    void showFullscreen(FullscreenListener listener, const PlatformIds& placementIds);
    void openAdLink();

private:
    friend class BannerAd;
    void forget(BannerAd& banner);

    std::vector<std::unique_ptr<BannerAd>> banners_;
    std::unique_ptr<AdScreen> screen_;  // the full-screen advert or the link's page
};

}  // namespace engine::ads
