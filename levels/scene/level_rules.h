#pragma once
// The level scene's decision rules, apart from the scene so that each can be read and tested
// on its own. The scene feeds them what it reads from the display and the physics.
#include <cmath>

#include "levels/level_layout.h"

namespace levels::rules {

// Below this speed (content units per second) the target counts as resting. Without it a
// target that falls past the goal platform's height without turning, beside the platform,
// would be taken for one resting on it: a win decided in mid-air.
inline constexpr double restSpeed = 1.0;

// The rest test for height Y: the target's centre y rounded up within one of Y (so y in
// (Y-2, Y+1]), its spin exactly 0, not moving, and nothing decided yet.
constexpr bool restTest(int targetY, int restY, double angularVelocity, double speed,
                        bool finished) {
    return targetY >= restY - 1 && targetY <= restY + 1 && angularVelocity == 0 &&
           speed < restSpeed && !finished;
}

// A centre y rounded up, as the check compares heights.
inline int roundedUp(double y) { return static_cast<int>(std::ceil(y)); }

// The ball's spin brought one degree per second towards 0 each frame. The two steps are
// separate tests on the value read afresh, so a spin between 0 and 1 is left where it was.
template <class Read, class Write>
void spinDamping(Read read, Write write) {
    if (double omega = read(); omega > 0) write(omega - 1);
    if (double omega = read(); omega < 0) write(omega + 1);
}

// Sideways out of the screen by more than 50.
constexpr bool offScreen(double x, double contentWidth) {
    return x > contentWidth + 50 || x < -50;
}

// CURRENT_LEVEL after a win of level n.
constexpr int unlockedLevel(UnlockRule rule, int levelNumber, int currentLevel) {
    switch (rule) {
        case UnlockRule::unlockIfCurrentOrZero:
            return currentLevel == 0 || currentLevel == 1 ? 2 : currentLevel;
        case UnlockRule::unlockIfCurrent:
            return currentLevel == levelNumber ? levelNumber + 1 : currentLevel;
        case UnlockRule::noUnlock:
            return currentLevel;
    }
    return currentLevel;
}

// Whether a win saves the progress file: every win but the last level's.
constexpr bool winSaves(UnlockRule rule) { return rule != UnlockRule::noUnlock; }

}  // namespace levels::rules
