/*
 * Axis-aligned rectangle stored as an origin plus a size, with edge accessors, a half-open point
 * test, a bounding union and exact equality.
 */
#pragma once
#include <algorithm>

#include "platform/geom/Point.h"

namespace fw {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // A zero or negative width or height counts as empty, so a line or a single point is empty.
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // Half-open on the far edges: left <= px < right, top <= py < bottom.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }

    // Empty inputs are included in the bounds: unioning {0,0,0,0} with {5,5,2,2} gives {0,0,7,7},
    // because the empty rectangle still pulls the corner to the origin.
    Rectangle unionWith(const Rectangle& o) const {
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

}  // namespace fw
