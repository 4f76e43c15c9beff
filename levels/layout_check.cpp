/*
 * Checks one layout and collects a line of text for each broken rule, without stopping at the
 * first. The bodies are walked in their listed order, because a position rule may only refer to
 * something made earlier. The drag list and the level-wide settings are then compared with what
 * the bodies and the other fields say.
 */
#include "levels/layout_check.h"

#include <algorithm>
#include <string>

namespace levels {
namespace {

constexpr std::string_view targetId = "object";
// Counts as made before the first body, so any body may refer to it and none may take it as an id.
constexpr std::string_view platformId = "platform";

bool isPiece(BodyKind kind) { return kind != BodyKind::target; }

}  // namespace

std::vector<std::string> checkLayout(const LevelLayout& layout) {
    std::vector<std::string> problems;
    // Gives lines such as "level 7: t1: id used twice".
    auto problem = [&](std::string_view entry, std::string_view what) {
        problems.push_back("level " + std::to_string(layout.levelNumber) + ": " +
                           std::string(entry) + ": " + std::string(what));
    };

    std::vector<std::string_view> madeBefore;
    auto made = [&](std::string_view id) {
        return id == platformId ||
               std::find(madeBefore.begin(), madeBefore.end(), id) != madeBefore.end();
    };
    int targets = 0;
    for (const LayoutBody& body : layout.bodies) {
        if (made(body.id)) problem(body.id, "id used twice");

        if (body.kind == BodyKind::target) {
            ++targets;
            if (body.id != targetId) problem(body.id, "the target's id must be \"object\"");
        } else if (body.id == targetId) {
            problem(body.id, "a piece may not take the target's id");
        }

        // A centred x can need a body too: "cw/2 - c1.w/2" keeps the centre base but sets
        // xRefWidths to -0.5.
        bool needsXRef = body.xBase == XBase::refX || body.xRefWidths != 0;
        if (needsXRef && body.xRef.empty()) problem(body.id, "x rule names no reference body");
        if (!body.xRef.empty() && !made(body.xRef))
            problem(body.id, "xRef " + std::string(body.xRef) + " is not made before it");
        // Unlike xRef, yRef has no test for empty: each body must rest or stand on something.
        if (!made(body.yRef))
            problem(body.id, "yRef " + std::string(body.yRef) + " is not made before it");

        // The row parser refuses a fixed x with a reference but lets "120 + w/2" through, with
        // xOwnWidths 0.5; that is caught here.
        if (body.xBase == XBase::fixedX &&
            (!body.xRef.empty() || body.xRefWidths != 0 || body.xOwnWidths != 0))
            problem(body.id, "a fixed x takes no reference and no widths");

        if (body.yRule == YRule::standOnEnd) {
            if (body.kind != BodyKind::plank) problem(body.id, "standOnEnd is for planks only");
            if (body.rotation != 45 && body.rotation != 90 && body.rotation != 135)
                problem(body.id, "a plank on its end is turned by 45, 90 or 135");
        }
        // Added after the checks, so a body that names itself as its reference is reported.
        madeBefore.push_back(body.id);
    }
    if (targets != 1) problem("bodies", std::to_string(targets) + " targets, not exactly one");

    std::vector<std::string_view> dragSeen;
    for (std::string_view id : layout.dragIds) {
        auto entry = std::find_if(layout.bodies.begin(), layout.bodies.end(),
                                  [&](const LayoutBody& b) { return b.id == id; });
        // The end test comes first, so `entry` is read only when a body was found. The target's id
        // fails here as well.
        if (entry == layout.bodies.end() || !isPiece(entry->kind))
            problem("dragIds", std::string(id) + " is not a piece of the level");
        if (std::find(dragSeen.begin(), dragSeen.end(), id) != dragSeen.end())
            problem("dragIds", std::string(id) + " listed twice");
        dragSeen.push_back(id);
    }

    bool ball = layout.targetKind == TargetKind::ballTarget;
    if (ball != (layout.checkVariant == CheckVariant::ballCheck))
        problem("checkVariant", "ballCheck goes with the ball target, crateCheck with the crate");

    bool last = layout.unlockRule == UnlockRule::noUnlock;
    // Equal values are the mismatch: noUnlock with a next level compares true with true, and
    // another rule without one compares false with false.
    if (last == layout.hasNextLevel)
        problem("unlockRule", "noUnlock and hasNextLevel false go together");

    return problems;
}

}  // namespace levels
