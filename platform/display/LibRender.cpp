/*
 * Draws the display tree depth-first, each object's content before its children in list order so
 * later ones paint over earlier ones, multiplying matrices and alpha down the tree and narrowing a
 * clip rectangle at each masked object.
 */
#include <algorithm>

#include "platform/display/Lib.h"
#include "platform/display/LibState.h"

namespace fw {
namespace {

bool intersect(const Rectangle& a, const Rectangle& b, Rectangle& out) {
    double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    out = {l, t, std::max(0.0, r - l), std::max(0.0, btm - t)};
    // Example: {0,0,10,10} and {5,5,10,10} give {5,5,5,5} and true; disjoint rectangles give a
    // zero-size result and false.
    return r > l && btm > t;
}

void drawTree(Canvas& canvas, const DisplayObject& o, const Matrix& parentM, double parentAlpha,
              const Rectangle* clip, bool isStage) {
    if (!o.visible || o.isMask()) return;
    double alpha = parentAlpha * o.alpha;
    if (alpha <= 0) return;
    // The stage's own transform is ignored.
    Matrix m = isStage ? Matrix{} : parentM * o.localMatrix();
    Rectangle ownClip;
    const Rectangle* useClip = clip;
    if (auto mask = o.mask()) {
        Rectangle mb = mask->getBounds(nullptr);
        if (clip) {
            // A mask wholly outside the inherited clip skips the whole subtree.
            if (!intersect(*clip, mb, ownClip)) return;
        } else {
            ownClip = mb;
        }
        useClip = &ownClip;
        canvas.setClip(useClip);
    }
    o.drawContent(canvas, m, alpha);
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) drawTree(canvas, *child, m, alpha, useClip, false);
    // Restores the inherited clip so siblings are not clipped by this object's mask.
    if (useClip != clip) canvas.setClip(clip);
}

}  // namespace

void Lib::render(Canvas& canvas) {
    auto& s = LibState::get();
    if (!s.stage) return;
    canvas.setClip(nullptr);
    canvas.clear(s.stage->color);
    drawTree(canvas, *s.stage, Matrix{}, 1.0, nullptr, true);
}

}  // namespace fw
