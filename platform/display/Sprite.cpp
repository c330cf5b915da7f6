/*
 * Draws each fill as a quad of its four corners mapped through m, so rotation and scale carry
 * over, at the inherited alpha times the fill's own.
 */
#include "platform/display/Sprite.h"

#include "platform/backend/Backend.h"

namespace fw {

void Sprite::drawContent(Canvas& canvas, const Matrix& m, double alpha) const {
    for (auto& f : graphics.fills()) {
        const Rectangle& r = f.rect;
        Point q[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                      m.apply({r.x, r.bottom()})};
        canvas.fillQuad(q, f.color, alpha * f.alpha);
    }
}

}  // namespace fw
