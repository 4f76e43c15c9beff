#pragma once
// The written form of a layout row, turned into a LayoutBody at compile time, so that a
// layout reads like the design table beside it:
//
//   row("t1", triangle, "triangle2.png", 42, 46, "c1.x + c1.w/2 + w/2", "restOn platform", 0,
//       "friction 0.5, bounce 0.3, triangleShape19")
//
// x: a lone number (fixed x); "cw/2 ..." (centre); "R.x ..." (x of R); then terms "+ R.w/2",
//    "- R.w", "+ w/2", "- w", "+ 10". y: "restOn R", "standOnEnd R", optionally " +k" (sink).
// physics: "default", "static", or "density d, friction f, bounce b, <shape name>, radius r"
//    in any subset; the target's row says "per targetKind" (its body follows the level's
//    targetKind) and its picture cell is "-" or its two frames ("ball2.png / ball.png").
// A malformed cell stops the build: the throw makes the constant expression fail.
#include <string_view>

#include "levels/level_layout.h"

namespace levels::rows {

// A layout file says `using namespace rows;` and writes the enumerators as the tables do.
using enum BodyKind;
using enum TargetKind;
using enum PlatformKind;
using enum CheckVariant;
using enum UnlockRule;

namespace detail {

struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    constexpr bool done() const { return pos >= text.size(); }
    constexpr char peek() const { return done() ? '\0' : text[pos]; }
    constexpr void skipSpaces() {
        while (!done() && text[pos] == ' ') ++pos;
    }
    constexpr bool take(std::string_view word) {
        if (text.substr(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    }
    constexpr void expect(std::string_view word) {
        if (!take(word)) throw "layout cell: unexpected text";
    }
};

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isIdChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr double number(Cursor& c) {
    bool negative = c.take("-");
    if (!isDigit(c.peek())) throw "layout cell: number expected";
    // One division at the end, so "0.3" is the double nearest 0.3, as a literal would be.
    double mantissa = 0, divisor = 1;
    while (isDigit(c.peek())) mantissa = mantissa * 10 + (c.text[c.pos++] - '0');
    if (c.take(".")) {
        if (!isDigit(c.peek())) throw "layout cell: digits expected after '.'";
        while (isDigit(c.peek())) {
            mantissa = mantissa * 10 + (c.text[c.pos++] - '0');
            divisor *= 10;
        }
    }
    double value = mantissa / divisor;
    return negative ? -value : value;
}

constexpr std::string_view identifier(Cursor& c) {
    std::size_t start = c.pos;
    while (isIdChar(c.peek())) ++c.pos;
    if (c.pos == start) throw "layout cell: name expected";
    return c.text.substr(start, c.pos - start);
}

constexpr void setXRef(LayoutBody& b, std::string_view ref) {
    if (!b.xRef.empty() && b.xRef != ref) throw "x rule: two different reference bodies";
    b.xRef = ref;
}

constexpr void parseX(LayoutBody& b, std::string_view text) {
    Cursor c{text};
    c.skipSpaces();
    if (c.take("cw/2")) {
        b.xBase = XBase::centreX;
    } else if (isDigit(c.peek()) || c.peek() == '-') {
        b.xBase = XBase::fixedX;
        b.xOffset = number(c);
    } else {
        b.xBase = XBase::refX;
        setXRef(b, identifier(c));
        c.expect(".x");
    }
    for (c.skipSpaces(); !c.done(); c.skipSpaces()) {
        double sign = c.take("+") ? 1 : (c.expect("-"), -1);
        c.skipSpaces();
        if (isDigit(c.peek())) {
            b.xOffset += sign * number(c);
            continue;
        }
        std::string_view name = identifier(c);
        if (name == "w") {
            b.xOwnWidths += sign * (c.take("/2") ? 0.5 : 1);
        } else {
            c.expect(".w");
            setXRef(b, name);
            b.xRefWidths += sign * (c.take("/2") ? 0.5 : 1);
        }
    }
    if (b.xBase == XBase::fixedX && !b.xRef.empty()) throw "x rule: a fixed x names no body";
}

constexpr void parseY(LayoutBody& b, std::string_view text) {
    Cursor c{text};
    c.skipSpaces();
    if (c.take("restOn ")) {
        b.yRule = YRule::restOn;
    } else if (c.take("standOnEnd ")) {
        b.yRule = YRule::standOnEnd;
    } else {
        throw "y rule: restOn or standOnEnd expected";
    }
    c.skipSpaces();
    b.yRef = identifier(c);
    c.skipSpaces();
    if (c.take("+")) {
        c.skipSpaces();
        b.ySink = static_cast<int>(number(c));
    }
    c.skipSpaces();
    if (!c.done()) throw "y rule: unexpected text at the end";
}

// Sets the shape named `name`; false for any other word. (No pointer test on the result:
// the sanitizer's null checks on a global's address are not constant expressions.)
constexpr bool takeShape(LayoutBody& b, std::string_view name) {
    for (const ShapeTable* s : {&pentagonShape, &triangleShape19, &triangleShape15,
                                &triangleShape17}) {
        if (s->name == name) {
            b.shape = s;
            return true;
        }
    }
    return false;
}

constexpr void parsePhysics(LayoutBody& b, std::string_view text) {
    if (text == "default") return;
    if (text == "static") {
        b.isStatic = true;
        return;
    }
    if (text == "per targetKind") {
        if (b.kind != target) throw "physics: only the target's body follows targetKind";
        return;
    }
    Cursor c{text};
    while (true) {
        c.skipSpaces();
        std::string_view word = identifier(c);
        c.skipSpaces();
        if (word == "density") b.density = number(c);
        else if (word == "friction") b.friction = number(c);
        else if (word == "bounce") b.bounce = number(c);
        else if (word == "radius") b.radius = number(c);
        else if (!takeShape(b, word)) throw "physics: unknown field";
        c.skipSpaces();
        if (c.done()) break;
        c.expect(",");
    }
}

}  // namespace detail

consteval LayoutBody row(std::string_view id, BodyKind kind, std::string_view picture, int width,
                         int height, std::string_view x, std::string_view y, int rotation,
                         std::string_view physics) {
    LayoutBody b;
    b.id = id;
    b.kind = kind;
    if (kind != target) {
        b.picture = picture;
    } else if (picture != "-" && picture != "ball2.png / ball.png" &&
               picture != "crate6.png / crate5.png") {
        throw "target picture: '-' or its two frames";
    }
    b.width = width;
    b.height = height;
    detail::parseX(b, x);
    detail::parseY(b, y);
    b.rotation = rotation;
    detail::parsePhysics(b, physics);
    return b;
}

}  // namespace levels::rows
