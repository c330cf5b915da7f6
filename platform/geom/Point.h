/*
 * 2D point compared by exact coordinate equality; distance uses std::hypot, which avoids overflow
 * when squaring large differences.
 */
#pragma once
#include <cmath>

namespace fw {

struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}

    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    bool equals(const Point& o) const { return x == o.x && y == o.y; }
    bool operator==(const Point& o) const { return equals(o); }
};

}  // namespace fw
