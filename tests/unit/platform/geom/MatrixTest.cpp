#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/geom/Matrix.h"

using fw::Matrix;
using fw::Point;

TEST(Matrix, ComposeIsTranslateRotateScale) {
    Matrix m = Matrix::compose(100, 50, 2, 3, 90);
    Point p = m.apply({1, 1});
    // scale (2,3), rotate 90 degrees clockwise on a y-down screen: (2,3) -> (-3,2)
    EXPECT_NEAR(p.x, 97, 1e-9);
    EXPECT_NEAR(p.y, 52, 1e-9);
    Point back = m.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 1, 1e-9);
}

TEST(Matrix, TransformRectGivesAxisAlignedBounds) {
    Matrix m = Matrix::compose(0, 0, 1, 1, 45);
    fw::Rectangle r = m.transformRect({0, 0, 10, 10});
    EXPECT_NEAR(r.width, 10 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(r.height, 10 * std::sqrt(2.0), 1e-9);
}

// Bounds of objects placed at a position that did not read (NaN) keep what the C library's
// fmin and fmax gave them: the number wins over the NaN, whichever side it is on.
TEST(Matrix, LesserAndGreaterTreatNaNAsTheLibraryDoes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x, y;
    };
    for (Case c : {Case{1, 2}, Case{2, 1}, Case{-3, -3}, Case{nan, 4}, Case{4, nan}, Case{-1e308, 1e308}}) {
        EXPECT_EQ(fw::lesserOf(c.x, c.y), std::fmin(c.x, c.y)) << c.x << " " << c.y;
        EXPECT_EQ(fw::greaterOf(c.x, c.y), std::fmax(c.x, c.y)) << c.x << " " << c.y;
    }
    EXPECT_TRUE(std::isnan(fw::lesserOf(nan, nan)));
    fw::Rectangle r = Matrix{1, 0, 0, 1, nan, 0}.transformRect({0, 0, 10, 10});
    EXPECT_TRUE(std::isnan(r.x));
    EXPECT_EQ(r.height, 10);
}
