#pragma once
#include <cmath>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace fw {

// std::fmin and std::fmax as the C library computes them (a NaN gives way to the other
// value; on a tie the second wins), inlined: bounds are taken many times a frame.
inline double lesserOf(double x, double y) { return (x < y || y != y) ? x : y; }
inline double greaterOf(double x, double y) { return (x > y || y != y) ? x : y; }

// Affine 2D transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // translate * rotate(degrees) * scale, the order every display object uses.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
        // Unturned (nearly every object): the same entries, signed zeros included, without
        // the trigonometry.
        if (rotationDeg == 0) return {scaleX, 0.0 * scaleX, -0.0 * scaleY, scaleY, x, y};
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }

    // this * other: apply `other` first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    bool invertible() const { return a * d - b * c != 0; }
    Matrix inverted() const {
        double det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // Axis-aligned bounds of a transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const {
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.right(), r.bottom()}),
                      apply({r.x, r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = lesserOf(l, q.x);
            t = lesserOf(t, q.y);
            rr = greaterOf(rr, q.x);
            bb = greaterOf(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace fw
