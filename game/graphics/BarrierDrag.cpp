/*
 * Holds at most one grab for a barrier and turns moves of the holding touch into a new barrier y,
 * checked against the walls.
 */
#include "game/graphics/BarrierDrag.h"

namespace game {

void BarrierDrag::grab(int touchId, int pressX, int pressY, double left, double top, double reach) {
    const double dx = pressX - left;
    const double dy = pressY - top;
    // Only the horizontal distance is tested; dy is kept whatever its size.
    if (dx < -reach || dx > reach) return;
    hold = Grab{touchId, dx, dy};
}

void BarrierDrag::letGo(int touchId) {
    if (hold && hold->touchId == touchId) hold.reset();
}

std::optional<BarrierDrag::Grab> BarrierDrag::heldBy(int touchId) const {
    if (hold && hold->touchId == touchId) return hold;
    return std::nullopt;
}

double BarrierDrag::follow(int touchId, int touchY, double y, Gap gap, Walls walls) const {
    const std::optional<Grab> grab = heldBy(touchId);
    if (!grab) return y;
    const double moved = touchY - grab->dy;
    const double gapTop = moved + gap.top;
    const double gapBottom = gapTop + gap.length;
    // Example: dy 30 and touchY 200 give 170; with a gap top of 300 and a length of 100 the gap
    // spans 470 to 570, so a bottom wall at 560 rejects the move.
    if (gapTop < walls.top || gapBottom > walls.bottom) return y;
    return moved;
}

}  // namespace game
