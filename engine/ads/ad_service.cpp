#include "engine/ads/ad_service.h"

#include <utility>

#include "engine/ads/ad_screen.h"
#include "engine/ads/stand_in_settings.h"

namespace engine::ads {

AdService::AdService() = default;
AdService::~AdService() = default;

void AdService::start(const std::string& /*provider*/, const std::string& /*appId*/,
                      Listener listener) {
    started_ = true;
    listener_ = std::move(listener);
}

bool AdService::offersAvailabilityQuestion() const {
    return standInSettings().availabilityQuestion;
}

bool AdService::isAdAvailable() const { return started_ && standInSettings().videoReady; }

void AdService::show(AdKind /*kind*/, bool /*backButtonEnabled: there is no back button here*/) {
    if (screen_) return;  // one advert at a time
    // Before start() there is no listener, so this failure is then silent.
    if (!started_ || !standInSettings().videoReady) {
        notify({AdServiceEvent::Type::adStart, true});
        return;
    }
    auto close = [this] {
        // The page goes before adEnd is sent, so a listener that calls show() from its handler is
        // not turned away by the check on `screen_`.
        screen_.reset();
        notify({AdServiceEvent::Type::adEnd});
    };
    screen_ = std::make_unique<AdScreen>(
        AdScreen::Look{"VideoAd", "Video advert", "Tap the X to close", {20, 60, 110, 255}},
        close, [] {});
    notify({AdServiceEvent::Type::adStart});
}

void AdService::notify(AdServiceEvent event) const {
    if (listener_) listener_(event);
}

}  // namespace engine::ads
