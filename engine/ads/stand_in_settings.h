#pragma once
// What the stand-in advert networks answer. All on in the game; tests and the runner's
// "--ads" option turn them off to walk the fallbacks.
#include <string>
#include <string_view>

namespace engine::ads {

struct StandInSettings {
    bool videoReady = true;            // AdService has a video advert ready
    bool availabilityQuestion = true;  // AdService offers the "is a video ready?" question
    bool interstitialCached = true;    // InterClient's interstitial requests succeed
    bool moreAppsCached = true;        // InterClient's more-apps requests succeed
};

// Read by the clients each time they act, so a change takes effect at once.
StandInSettings& standInSettings();

// Applies "video=0,question=1,inter=0,more=1" (any of the four keys, each 0 or 1). Returns ""
// or a message naming what is wrong, in which case nothing is changed.
std::string applyStandInOptions(std::string_view options);

}  // namespace engine::ads
