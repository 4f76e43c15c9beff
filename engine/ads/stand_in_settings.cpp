/*
 * Holds one settings object for the whole process and changes it from text such as
 * "video=0,more=1". The result is an error message, or an empty string on success.
 */
#include "engine/ads/stand_in_settings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine::ads {

StandInSettings& standInSettings() {
    static StandInSettings settings;
    return settings;
}

std::string applyStandInOptions(std::string_view options) {
    // Work is done on a copy, so an error in a later item leaves the settings as they were.
    StandInSettings changed = standInSettings();
    const std::array<std::pair<std::string_view, bool*>, 4> keys{{
        {"video", &changed.videoReady},
        {"question", &changed.availabilityQuestion},
        {"inter", &changed.interstitialCached},
        {"more", &changed.moreAppsCached},
    }};
    while (!options.empty()) {
        const std::string_view item = options.substr(0, options.find(','));
        // Drops the item and its comma: "video=0,more=1" loses 8 characters. The last item has no
        // comma, so min() stops at the end.
        options.remove_prefix(std::min(options.size(), item.size() + 1));
        const auto equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        // An item without "=" gets an empty value, which the check for 0 or 1 rejects.
        const std::string_view value = equals == std::string_view::npos ? "" : item.substr(equals + 1);
        bool* field = nullptr;
        for (const auto& [name, target] : keys) {
            if (name == key) field = target;
        }
        if (field == nullptr) {
            return "unknown advert setting \"" + std::string(key) +
                   "\" (known: video, question, inter, more)";
        }
        if (value != "0" && value != "1") {
            return "advert setting \"" + std::string(key) + "\" needs =0 or =1";
        }
        *field = value == "1";
    }
    standInSettings() = changed;
    return "";
}

}  // namespace engine::ads
