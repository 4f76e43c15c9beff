#pragma once
// Plane geometry of the scene graph: y down, degrees clockwise on screen.
#include <cmath>
#include <numbers>

namespace engine {

// Degrees in [0, 360).
inline double normalisedDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// Cosine and sine of a turn, exact at the quarter turns so that 80x10 turned 90 is 10x80.
struct Turn {
    double cos = 1, sin = 0;
    static Turn degrees(double degrees) {
        double d = normalisedDegrees(degrees);
        if (d == 0) return {1, 0};
        if (d == 90) return {0, 1};
        if (d == 180) return {-1, 0};
        if (d == 270) return {0, -1};
        double r = d * (std::numbers::pi / 180.0);
        return {std::cos(r), std::sin(r)};
    }
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate(x, y) * Rotate(turn) * Translate(-anchorX, -anchorY).
    static Affine place(double x, double y, Turn turn, double anchorX, double anchorY) {
        Affine m{turn.cos, turn.sin, -turn.sin, turn.cos, 0, 0};
        m.tx = x - (m.a * anchorX + m.c * anchorY);
        m.ty = y - (m.b * anchorX + m.d * anchorY);
        return m;
    }
    Affine then(const Affine& inner) const {  // this * inner
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,
                a * inner.c + c * inner.d, b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    void apply(double x, double y, double& outX, double& outY) const {
        outX = a * x + c * y + tx;
        outY = b * x + d * y + ty;
    }
    // The inverse of a rotation plus translation.
    void applyInverse(double x, double y, double& outX, double& outY) const {
        double dx = x - tx, dy = y - ty;
        outX = a * dx + b * dy;
        outY = c * dx + d * dy;
    }
};

}  // namespace engine
