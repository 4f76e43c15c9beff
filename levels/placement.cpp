/*
 * Turns placement rules into centres and reported sizes. The goal platform is placed on the ground
 * first, then each entry from the bodies already in the list, so one pass in creation order
 * settles a whole layout. The level scene applies the same ruleX() and ruleY() to its live
 * objects.
 */
#include "levels/placement.h"

#include <numbers>
#include <stdexcept>
#include <string>

namespace levels {
namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// |cos| and |sin| of the turns the layouts use come out exact, so 90 reports a true swap.
double absCos(double degrees) {
    // |cos| and |sin| repeat every half turn, so -90 and 270 both come down to 90.
    double d = std::fmod(std::fabs(degrees), 180.0);
    if (d == 0) return 1;
    if (d == 90) return 0;
    return std::fabs(std::cos(radians(d)));
}
double absSin(double degrees) {
    double d = std::fmod(std::fabs(degrees), 180.0);
    if (d == 0) return 0;
    if (d == 90) return 1;
    return std::fabs(std::sin(radians(d)));
}

}  // namespace

// The width of the turned bounds: 42 by 46 turned by 90 reports 46 wide and 42 high.
double reportedWidth(double width, double height, double rotationDegrees) {
    return width * absCos(rotationDegrees) + height * absSin(rotationDegrees);
}

double reportedHeight(double width, double height, double rotationDegrees) {
    return width * absSin(rotationDegrees) + height * absCos(rotationDegrees);
}

double ruleX(const LayoutBody& body, double contentWidth, const Placed* xRef) {
    double base = 0;
    switch (body.xBase) {
        case XBase::fixedX: base = 0; break;
        case XBase::centreX: base = contentWidth / 2; break;
        case XBase::refX: base = xRef ? xRef->x : 0; break;
    }
    double refWidth = xRef ? xRef->width : 0;
    return base + body.xRefWidths * refWidth + body.xOwnWidths * body.width + body.xOffset;
}

double ruleY(const LayoutBody& body, const Placed& yRef) {
    // A body stood on end is turned by 90 afterwards, so half its width becomes its half height: a
    // length of 210 gives 105.
    double ownHalf = (body.yRule == YRule::restOn ? body.height : body.width) / 2.0;
    // A positive sink lowers the body into the one below, because y grows downwards.
    return yRef.y - yRef.height / 2.0 - ownHalf + body.ySink;
}

LayoutBody goalPlatformRule(int width) {
    LayoutBody rule;
    rule.id = "platform";
    rule.width = width;
    rule.height = platformHeight;
    rule.xBase = XBase::centreX;
    rule.yRule = YRule::restOn;
    rule.yRef = "ground";
    return rule;
}

Placed goalPlatformPlacement(const LevelLayout& layout, double contentWidth) {
    const LayoutBody rule = goalPlatformRule(layout.platformWidth);
    const Placed ground{"ground", groundX, groundY, groundWidth, groundHeight};
    return {"platform", ruleX(rule, contentWidth, nullptr), ruleY(rule, ground),
            double(rule.width), double(rule.height)};
}

std::vector<Placed> startPlacements(const LevelLayout& layout, double contentWidth) {
    // The platform goes in first so that entries can name it, and comes out at the end because it
    // is not a layout entry.
    std::vector<Placed> made{goalPlatformPlacement(layout, contentWidth)};
    auto find = [&](std::string_view id, std::string_view by) -> const Placed& {
        for (const Placed& p : made) {
            if (p.id == id) return p;
        }
        throw std::invalid_argument(std::string(by) + " names " + std::string(id) +
                                    ", which is not made before it");
    };
    for (const LayoutBody& body : layout.bodies) {
        const Placed* xRef = body.xRef.empty() ? nullptr : &find(body.xRef, body.id);
        // The rules work on the unturned size; the rotation enters only the size stored for later
        // entries.
        Placed p{body.id, ruleX(body, contentWidth, xRef), ruleY(body, find(body.yRef, body.id)),
                 reportedWidth(body.width, body.height, body.rotation),
                 reportedHeight(body.width, body.height, body.rotation)};
        made.push_back(p);
    }
    made.erase(made.begin());
    return made;
}

}  // namespace levels
