/*
 * Builds the strip only when show() is first called, so the existence of `strip_` is what marks
 * the banner as shown. Its panel and text share the area's centre.
 */
#include "engine/ads/banner_ad.h"

#include <memory>

#include "engine/ads/banner_net_client.h"
#include "engine/ads/panel.h"
#include "engine/core/app.h"
#include "engine/display/display.h"

namespace engine::ads {

BannerAd::BannerAd(BannerNetClient& owner, const BannerArea& area) : owner_(owner), area_(area) {}

BannerAd::~BannerAd() = default;

void BannerAd::show() {
    if (strip_) return;
    strip_ = std::make_unique<StageOverlay>();
    Group& strip = strip_->group();
    strip.setId("BannerAd");
    Panel& back = strip.adopt(std::make_unique<Panel>(area_.width, area_.height, Color{235, 190, 40, 255}));
    back.setPosition(area_.x, area_.y);
    Text& text = display().newText(&strip, "Advert", "", 16);
    text.setColor({40, 30, 10, 255});
    text.setPosition(area_.x, area_.y);
}

// The owner erases its pointer to this banner, which destroys it within the call, so no member may
// be touched afterwards.
void BannerAd::release() { owner_.forget(*this); }

}  // namespace engine::ads
