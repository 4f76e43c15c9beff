#pragma once
// InterClient's companion data module: where a client keeps what it has cached. A client
// registers with one when it is made and uses it for its whole life.
#include <set>
#include <string>

namespace engine::ads {

class InterData {
public:
    std::set<std::string> cachedInterstitials;  // by location
    bool moreAppsCached = false;
};

}  // namespace engine::ads
