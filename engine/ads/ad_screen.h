#pragma once
// A full-screen advert page of a stand-in network: a backdrop over the whole window that takes
// every touch (a tap on it is a click on the advert), a heading, a line of text and a close
// mark at the top right. Shown from construction until destruction.
#include <functional>
#include <string>

#include "engine/ads/stage_overlay.h"
#include "engine/display/display_object.h"

namespace engine::ads {

class AdScreen {
public:
    struct Look {
        std::string id;       // the page's id; its close mark's is id + "Close"
        std::string heading;
        std::string line;
        Color backdrop;
    };

    // Either callback may destroy the screen.
    AdScreen(const Look& look, std::function<void()> onClose, std::function<void()> onClick);

private:
    StageOverlay overlay_;
};

}  // namespace engine::ads
