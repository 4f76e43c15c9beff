#pragma once

namespace shell {

// The start-up module: run once by the program after the engine has set up its display.
void startUp();

}  // namespace shell
