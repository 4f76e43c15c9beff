#include "shell/start_up.h"

#include <memory>

#include "shell/director.h"

namespace shell {

void startUp() {
    // One director per run; a new start (tests start several engines) begins afresh.
    static std::unique_ptr<Director> directorModule;
    CURRENT_LEVEL = 1;
    directorModule = std::make_unique<Director>();
    director = directorModule.get();
    director->changeScene("loadmainmenu");
}

}  // namespace shell
