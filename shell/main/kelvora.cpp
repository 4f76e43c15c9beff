// The game in a window. No options: the game has no command line of its own.
#include <cstdio>
#include <exception>

#include "engine/core/app.h"
#include "shell/start_up.h"

int main() {
    try {
        engine::AppConfig config;
        config.title = "Kelvora";
        config.organisation = "varnodelia";  // the documents folder is theirs/kelvora
        config.application = "kelvora";
        config.firstPicture = "splashscreen.png";  // the splash screen's
        engine::App app(config);
        shell::startUp();
        return app.runWindowLoop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvora: %s\n", e.what());
        return 1;
    }
}
