/*
 * Hands out banners it owns and opens full-screen pages, all of which share `screen_`. While one
 * page is open, a request for another is dropped and its listener hears nothing.
 */
#include "engine/ads/banner_net_client.h"

#include <algorithm>
#include <utility>

#include "engine/ads/ad_screen.h"

namespace engine::ads {

BannerNetClient::BannerNetClient() = default;
// Defined here because destroying `screen_` needs the complete AdScreen, which the header only
// declares.
BannerNetClient::~BannerNetClient() = default;

void BannerNetClient::startSession(const PlatformIds& /*appIds*/) {}

BannerAd& BannerNetClient::banner(const BannerArea& area, const PlatformIds& /*placementIds*/) {
    // The vector holds pointers, so its growth moves no banner and earlier references stay valid.
    return *banners_.emplace_back(std::make_unique<BannerAd>(*this, area));
}

void BannerNetClient::showFullscreen(FullscreenListener listener,
                                     const PlatformIds& /*placementIds*/) {
    if (screen_) return;
    // The listener is copied into the callbacks, as no member keeps it.
    auto tell = [listener](const char* type) {
        if (listener) listener({type});
    };
    screen_ = std::make_unique<AdScreen>(
        AdScreen::Look{"FullscreenAd", "Advert", "A full-screen advert", {120, 60, 20, 255}},
        [this, tell] {
            screen_.reset();
            tell("closed");
        },
        [this, tell] {
            screen_.reset();
            tell("clicked");
        });
    tell("shown");
}

void BannerNetClient::openAdLink() {
    if (screen_) return;
    screen_ = std::make_unique<AdScreen>(
        AdScreen::Look{"AdLinkPage", "Advert link", "The banner network's page", {20, 80, 90, 255}},
        [this] { screen_.reset(); }, [] {});
}

void BannerNetClient::forget(BannerAd& banner) {
    std::erase_if(banners_, [&](const auto& owned) { return owned.get() == &banner; });
}

}  // namespace engine::ads
