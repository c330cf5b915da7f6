#pragma once
#include <memory>

#include "game/graphics/BarrierDrag.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace game {

// One draggable wall: a top block and a bottom block with a gap between them. It is not a
// listener; the play scene hands it the presses, moves and lifts it receives.
class Barrier : public fw::Sprite {
public:
    Barrier(double colWidth, double gapLength, bool has3DLayer = false);

    std::shared_ptr<fw::Sprite> graphicTop;
    std::shared_ptr<fw::Sprite> graphicBottom;
    std::shared_ptr<fw::Sprite> graphicTopBackLayer;
    std::shared_ptr<fw::Sprite> graphicBottomBackLayer;
    double colWidth = 0;
    double gapLength = 0;
    int barrierBlockHeight = 768;
    bool has3DLayer = false;
    // The hold as it has always been read: where the holding touch took hold, (-1, -1)
    // while free, and the holding touch, -1 while free. grab and letGo copy them from the
    // drag; change them there, never here. grabbedPoint is one object for the barrier's
    // whole life, overwritten in place, so a point handed out earlier keeps showing the hold.
    std::shared_ptr<fw::Point> grabbedPoint;
    int currentTouchID = -1;

    virtual fw::Rectangle getTopRect();
    virtual fw::Rectangle getBottomRect();
    virtual void grab(fw::Event& event);
    virtual void letGo(fw::Event& event);
    virtual bool isGrabbed();
    virtual std::shared_ptr<fw::Point> getGrabPoint(fw::Event& event);
    // Nothing in the game calls it; it stays as the fade-out counterpart of the fade-in.
    virtual void hide();
    virtual void step();

    const BarrierDrag& drag() const { return dragState; }

private:
    void showHold();

    BarrierDrag dragState;
};

using BarrierPtr = std::shared_ptr<Barrier>;

}  // namespace game
