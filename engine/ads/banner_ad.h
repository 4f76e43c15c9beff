#pragma once
// A banner of the banner network: a strip over the game where its area says, not shown until
// show(). Made and owned by BannerNetClient; release() takes it down and destroys it.
#include <memory>

#include "engine/ads/stage_overlay.h"

namespace engine::ads {

class BannerNetClient;

struct BannerArea {
    double x, y;           // centre, content units
    double width, height;
};

class BannerAd {
public:
    BannerAd(BannerNetClient& owner, const BannerArea& area);
    ~BannerAd();

    void show();
    // The banner is gone on return: forget every pointer to it.
    void release();

    bool isShown() const { return strip_ != nullptr; }

private:
    BannerNetClient& owner_;
    BannerArea area_;
    std::unique_ptr<StageOverlay> strip_;
};

}  // namespace engine::ads
