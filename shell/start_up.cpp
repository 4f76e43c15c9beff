#include "shell/start_up.h"

#include "engine/display/display.h"
#include "engine/core/app.h"

namespace shell {

// Placeholder until the shell's screens exist: an engine test screen.
void startUp() {
    auto& d = engine::display();
    d.newImage(nullptr, "splashscreen.png", 360, 570).setPosition(160, 240);
}

}  // namespace shell
