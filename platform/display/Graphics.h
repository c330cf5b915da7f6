/*
 * Records filled rectangles: drawRect stores one only between beginFill and endFill, with the
 * color and alpha of the last beginFill, and clear drops them all.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/geom/Rectangle.h"

namespace fw {

// Vector drawing of a sprite: filled rectangles are all the game needs.
class Graphics {
public:
    struct Fill {
        Rectangle rect;
        uint32_t color;
        double alpha;
    };

    void beginFill(uint32_t color, double alpha = 1.0) {
        filling_ = true;
        color_ = color;
        alpha_ = alpha;
    }
    void drawRect(double x, double y, double w, double h) {
        // Outside a fill the rectangle is dropped, not kept for a later fill.
        if (filling_) fills_.push_back({{x, y, w, h}, color_, alpha_});
    }
    void endFill() { filling_ = false; }
    void clear() {
        fills_.clear();
        filling_ = false;
    }

    const std::vector<Fill>& fills() const { return fills_; }
    bool bounds(Rectangle& out) const {
        if (fills_.empty()) return false;
        // Starting from the first rectangle keeps an empty rectangle at the origin out of the
        // union.
        out = fills_[0].rect;
        for (auto& f : fills_) out = out.unionWith(f.rect);
        return true;
    }

private:
    std::vector<Fill> fills_;
    bool filling_ = false;
    uint32_t color_ = 0;
    double alpha_ = 1;
};

}  // namespace fw
