#pragma once
#include <optional>

namespace game {

// The drag of one barrier: which touch holds it, where that touch took hold, and where a
// move of that touch takes the barrier. Barrier keeps one and passes it its presses and
// lifts; the play scene asks it where each move leaves the barrier.
class BarrierDrag {
public:
    // The holding touch and where it took hold, measured from the barrier's top-left corner.
    struct Grab {
        int touchId = 0;
        double dx = 0;
        double dy = 0;
        bool operator==(const Grab&) const = default;
    };

    // The play area's top and bottom walls, which the gap may touch but not cross.
    struct Walls {
        double top = 0;
        double bottom = 0;
    };

    // Where the barrier's gap lies inside it: `top` pixels below its top edge, `length` high.
    struct Gap {
        double top = 0;
        double length = 0;
    };

    // A press at whole pixels (pressX, pressY) of the play scene takes hold when it lies
    // within `reach` of the barrier's left edge, at any height; it takes the barrier over
    // from a touch that already holds it. (left, top) is the barrier's top-left corner.
    void grab(int touchId, int pressX, int pressY, double left, double top, double reach);

    // Only the holding touch's lift lets go.
    void letGo(int touchId);

    const std::optional<Grab>& held() const { return hold; }

    // The grab, when `touchId` is the touch that holds the barrier.
    std::optional<Grab> heldBy(int touchId) const;

    // The barrier's y once touch `touchId` has moved to stage y `touchY` (whole pixels).
    // The holding touch carries the barrier at the offset it took hold at, unless that puts
    // the gap past a wall: then the move is undone whole and the barrier stays at `y`
    // instead of stopping at the wall. Any other touch leaves it at `y`.
    double follow(int touchId, int touchY, double y, Gap gap, Walls walls) const;

private:
    std::optional<Grab> hold;
};

}  // namespace game
