#pragma once
#include <memory>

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
    // One object for the barrier's whole life: grab and letGo overwrite it in place.
    std::shared_ptr<fw::Point> grabbedPoint;
    bool grabbed = false;
    int currentTouchID = -1;

    virtual fw::Rectangle getTopRect();
    virtual fw::Rectangle getBottomRect();
    virtual void grab(fw::Event& event);
    virtual void letGo(fw::Event& event);
    virtual bool isGrabbed();
    virtual std::shared_ptr<fw::Point> getGrabPoint(fw::Event& event);
    virtual void hide();
    virtual void step();
};

using BarrierPtr = std::shared_ptr<Barrier>;

}  // namespace game
