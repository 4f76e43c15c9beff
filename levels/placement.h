#pragma once
// The placement rules of a layout: where a body starts, from bodies made before it.
#include <cmath>
#include <string_view>
#include <vector>

#include "levels/level_layout.h"

namespace levels {

// A body as the rules read it: its centre and its reported size (bounds after rotation).
struct Placed {
    std::string_view id;
    double x = 0, y = 0;
    double width = 0, height = 0;
};

double reportedWidth(double width, double height, double rotationDegrees);
double reportedHeight(double width, double height, double rotationDegrees);

// x and y of `body` before its own rotation; `xRef` may be null when the rule names no body.
double ruleX(const LayoutBody& body, double contentWidth, const Placed* xRef);
double ruleY(const LayoutBody& body, const Placed& yRef);

// The ground of every level, centre and size as made; its top is at 465.
inline constexpr double groundX = 160, groundY = 500, groundWidth = 400, groundHeight = 70;
inline constexpr int platformHeight = 10;

// The goal platform's own rule: centred, resting on the ground (460, its top at 455).
LayoutBody goalPlatformRule(int width);
Placed goalPlatformPlacement(const LevelLayout& layout, double contentWidth);

// Every entry's start centre and reported size, in creation order, from the rules alone.
// Throws std::invalid_argument when an entry names a body not made before it.
std::vector<Placed> startPlacements(const LevelLayout& layout, double contentWidth = 320);

}  // namespace levels
