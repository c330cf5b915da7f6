#include <gtest/gtest.h>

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
