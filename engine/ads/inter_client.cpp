/*
 * Turns requests into delayed answers: each waits on a timer, then puts the delegate's questions,
 * fills the cache in `data_` and reports the outcome. Nothing is requested or shown until start()
 * and then startSession() have been called. A show call opens a cached page at once, or sends a
 * request that opens it on arrival. An open page sits in `screen_`, which holds one at a time for
 * both kinds of advert.
 */
#include "engine/ads/inter_client.h"

#include <utility>

#include "engine/ads/ad_screen.h"
#include "engine/ads/stand_in_settings.h"
#include "engine/core/app.h"

namespace engine::ads {

InterClient::InterClient(InterData& data) : data_(data) {}

InterClient::~InterClient() {
    if (App::currentOrNull() == nullptr) return;  // its timers went with the engine
    // The waiting answers capture `this`, so none may run after the client has gone.
    for (TimerId id : pending_) timers().cancel(id);
}

void InterClient::start(const std::string& /*appId*/, const std::string& /*appSignature*/,
                        InterDelegate delegate, const std::string& /*version*/,
                        const std::string& /*bundle*/) {
    started_ = true;
    delegate_ = std::move(delegate);
}

// Called before start(), this leaves the session off, and later requests are ignored.
void InterClient::startSession() { sessionStarted_ = started_; }

void InterClient::cacheInterstitial(const std::string& location) {
    requestInterstitial(location, false);
}

void InterClient::cacheMoreApps() { requestMoreApps(); }

bool InterClient::hasCachedInterstitial(const std::string& location) const {
    return data_.cachedInterstitials.contains(location);
}

bool InterClient::hasCachedMoreApps() const { return data_.moreAppsCached; }

void InterClient::showInterstitial(const std::string& location) {
    if (!sessionStarted_ || screen_) return;
    if (hasCachedInterstitial(location)) {
        openInterstitial(location);
    } else {
        requestInterstitial(location, true);
    }
}

void InterClient::showMoreApps() {
    if (!sessionStarted_ || screen_ || loading_) return;
    if (hasCachedMoreApps()) {
        openMoreApps();
        return;
    }
    // Set before the request so that its answer knows a page is wanted, even if the delegate
    // refuses the loading view.
    moreAppsWanted_ = true;
    if (ask(delegate_.mayShowLoadingViewForMoreApps)) {
        // Closing the loading view gives up the page.
        loading_ = std::make_unique<AdScreen>(
            AdScreen::Look{"MoreAppsLoading", "Loading", "More games", {40, 40, 40, 255}},
            [this] {
                loading_.reset();
                moreAppsWanted_ = false;
            },
            [] {});
    }
    requestMoreApps();
}

void InterClient::requestInterstitial(const std::string& location, bool showWhenCached) {
    if (!sessionStarted_) return;
    // The location is captured by value because the answer runs after the caller's string may have
    // gone.
    later([this, location, showWhenCached] {
        // The stand-in keeps nothing between runs, so every run is a first session.
        if (!firstRequestAsked_) {
            firstRequestAsked_ = true;
            // Asked once, at the first answer; a no then silently stops every later interstitial
            // request of this client.
            firstSessionAllowed_ = ask(delegate_.mayRequestInterstitialsInFirstSession);
        }
        if (!firstSessionAllowed_ || !ask(delegate_.mayRequestInterstitial, location)) return;
        if (!standInSettings().interstitialCached) {
            tell(delegate_.interstitialFailedToLoad, location);
            return;
        }
        data_.cachedInterstitials.insert(location);
        tell(delegate_.interstitialCached, location);
        if (showWhenCached) openInterstitial(location);
    });
}

void InterClient::requestMoreApps() {
    if (!sessionStarted_) return;
    later([this] {
        // The wish is read and cleared together, so it opens at most one page. With
        // cacheMoreApps() at 0 ms and showMoreApps() at 60 ms, the answer at 100 ms takes the wish
        // and opens the page, and the one at 160 ms only caches.
        const bool show = moreAppsWanted_;
        moreAppsWanted_ = false;
        loading_.reset();
        if (!ask(delegate_.mayRequestMoreApps)) return;
        if (!standInSettings().moreAppsCached) {
            tell(delegate_.moreAppsFailedToLoad);
            return;
        }
        data_.moreAppsCached = true;
        tell(delegate_.moreAppsCached);
        if (show) openMoreApps();
    });
}

void InterClient::openInterstitial(const std::string& location) {
    // Another page may have opened while the request was waiting. The advert then stays cached but
    // is not shown.
    if (screen_ || !ask(delegate_.mayShowInterstitial, location)) return;
    screen_ = std::make_unique<AdScreen>(
        AdScreen::Look{"InterstitialAd", "Advert", "An interstitial advert", {90, 30, 100, 255}},
        [this, location] {
            // Closed before the events go out, so a handler may open the next page. Dismissed
            // follows closed or clicked, whichever came first.
            closeScreen();
            tell(delegate_.interstitialClosed, location);
            tell(delegate_.interstitialDismissed, location);
        },
        [this, location] {
            closeScreen();
            tell(delegate_.interstitialClicked, location);
            tell(delegate_.interstitialDismissed, location);
        });
    tell(delegate_.interstitialShown, location);
}

void InterClient::openMoreApps() {
    if (screen_ || !ask(delegate_.mayShowMoreApps)) return;
    screen_ = std::make_unique<AdScreen>(
        AdScreen::Look{"MoreAppsPage", "More games", "Other games to try", {20, 90, 50, 255}},
        [this] {
            closeScreen();
            tell(delegate_.moreAppsClosed);
            tell(delegate_.moreAppsDismissed);
        },
        [this] {
            closeScreen();
            tell(delegate_.moreAppsClicked);
            tell(delegate_.moreAppsDismissed);
        });
    tell(delegate_.moreAppsShown);
}

void InterClient::closeScreen() { screen_.reset(); }

bool InterClient::ask(const InterDelegate::Question& question) const {
    // The empty check comes first because calling an empty std::function throws.
    return !question || question();
}

bool InterClient::ask(const InterDelegate::LocationQuestion& question,
                      const std::string& location) const {
    return !question || question(location);
}

void InterClient::tell(const InterDelegate::Event& event) const {
    if (event) event();
}

void InterClient::tell(const InterDelegate::LocationEvent& event,
                       const std::string& location) const {
    if (event) event(location);
}

void InterClient::later(std::function<void()> answer) {
    // Ids of timers that have fired are dropped here; otherwise the set would grow with each
    // request.
    std::erase_if(pending_, [](TimerId id) { return !timers().isPending(id); });
    pending_.insert(timers().after(answerMs, std::move(answer)));
}

}  // namespace engine::ads
