#pragma once
// The game's answers to InterClient's questions and its handlers of InterClient's events.
// An unset question is answered yes; an unset handler is skipped.
#include <functional>
#include <string>

namespace engine::ads {

struct InterDelegate {
    using LocationQuestion = std::function<bool(const std::string& location)>;
    using LocationEvent = std::function<void(const std::string& location)>;
    using Question = std::function<bool()>;
    using Event = std::function<void()>;

    LocationQuestion mayRequestInterstitial;
    LocationQuestion mayShowInterstitial;
    LocationEvent interstitialCached;
    LocationEvent interstitialFailedToLoad;
    LocationEvent interstitialDismissed;  // gone, whichever way
    LocationEvent interstitialClosed;     // by its close mark
    LocationEvent interstitialClicked;
    LocationEvent interstitialShown;
    Question mayShowLoadingViewForMoreApps;
    Question mayRequestMoreApps;
    Question mayShowMoreApps;
    Event moreAppsCached;
    Event moreAppsFailedToLoad;
    Event moreAppsDismissed;
    Event moreAppsClosed;
    Event moreAppsClicked;
    Event moreAppsShown;
    Question mayRequestInterstitialsInFirstSession;
};

}  // namespace engine::ads
