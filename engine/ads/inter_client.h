#pragma once
// Stand-in client of the interstitial network, which also serves a more-apps page. Requests
// are answered a little later on the engine's thread (whether they succeed is a setting of the
// stand-in); the interstitial and the more-apps page are full-screen pages that close with
// their close mark. A cached advert stays cached for the run.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/ads/inter_data.h"
#include "engine/ads/inter_delegate.h"
#include "engine/loop/timers.h"

namespace engine::ads {

class AdScreen;

class InterClient {
public:
    static constexpr const char* defaultLocation = "default";
    static constexpr double answerMs = 100;  // how long the stand-in network takes to answer

    explicit InterClient(InterData& data);
    ~InterClient();
    InterClient(const InterClient&) = delete;
    InterClient& operator=(const InterClient&) = delete;

    // The signature signs requests to the network; the stand-in sends none and keeps nothing.
    void start(const std::string& appId, const std::string& appSignature, InterDelegate delegate,
               const std::string& version, const std::string& bundle);
    void startSession();

    void cacheInterstitial(const std::string& location = defaultLocation);
    void cacheMoreApps();
    bool hasCachedInterstitial(const std::string& location = defaultLocation) const;
    bool hasCachedMoreApps() const;
    // Not cached yet: requested first, then shown once it arrives.
    void showInterstitial(const std::string& location = defaultLocation);
    void showMoreApps();

private:
    void requestInterstitial(const std::string& location, bool showWhenCached);
    void requestMoreApps();
    void openInterstitial(const std::string& location);
    void openMoreApps();
    void closeScreen();
    bool ask(const InterDelegate::Question& question) const;
    bool ask(const InterDelegate::LocationQuestion& question, const std::string& location) const;
    void tell(const InterDelegate::Event& event) const;
    void tell(const InterDelegate::LocationEvent& event, const std::string& location) const;
    void later(std::function<void()> answer);

    InterData& data_;
    InterDelegate delegate_;
    bool started_ = false;
    bool sessionStarted_ = false;
    bool firstRequestAsked_ = false;
    bool firstSessionAllowed_ = true;
    bool moreAppsWanted_ = false;  // showMoreApps is waiting for the page
    std::unique_ptr<AdScreen> screen_;     // the page shown, if any
    std::unique_ptr<AdScreen> loading_;    // the loading view of the more-apps page
    std::set<TimerId> pending_;
};

}  // namespace engine::ads
