#pragma once
// Stand-in of the engine's advert service, through which the video network is reached.
// Its video advert is a full-screen page that closes with its close mark.
#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

class AdScreen;

struct AdServiceEvent {
    enum class Type { adStart, adEnd };
    Type type;
    bool isError = false;  // with adStart: the advert could not be shown
};

class AdService {
public:
    using Listener = std::function<void(const AdServiceEvent&)>;
    enum class AdKind { interstitial };

    AdService();
    ~AdService();

    // May be called again; the latest listener gets the events.
    void start(const std::string& provider, const std::string& appId, Listener listener);

    // The service may lack the question whether a video is ready (a setting of the stand-in).
    bool offersAvailabilityQuestion() const;
    bool isAdAvailable() const;  // only meaningful where the question is offered

    // Shows an advert of the kind; one that cannot be shown reports adStart with isError.
    void show(AdKind kind, bool backButtonEnabled);

private:
    void notify(AdServiceEvent event) const;
    bool started_ = false;
    Listener listener_;
    std::unique_ptr<AdScreen> screen_;
};

}  // namespace engine::ads
