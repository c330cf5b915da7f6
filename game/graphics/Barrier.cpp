#include "game/graphics/Barrier.h"

#include "game/extras/Utils.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "tween/Actuate.h"

namespace game {

namespace {
std::shared_ptr<fw::Sprite> fadingPicture(const std::string& path) {
    auto picture = std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic(path, true));
    picture->alpha = 0;
    tween::Actuate::tween(picture, 0.6, {{tween::Prop::Alpha, 1.0}});
    return picture;
}

// The point of a press in the coordinates of whatever lay under it.
bool localPoint(const fw::Event& event, double& lx, double& ly) {
    if (auto* touch = dynamic_cast<const fw::TouchEvent*>(&event)) {
        lx = touch->localX;
        ly = touch->localY;
        return true;
    }
    if (auto* mouse = dynamic_cast<const fw::MouseEvent*>(&event)) {
        lx = mouse->localX;
        ly = mouse->localY;
        return true;
    }
    return false;
}
}  // namespace

Barrier::Barrier(double colWidth, double gapLength, bool has3DLayer)
    : colWidth(colWidth), gapLength(gapLength), has3DLayer(has3DLayer) {
    if (has3DLayer) {
        graphicTopBackLayer = fadingPicture("images/wall_shadow.png");
        addChild(graphicTopBackLayer);
        graphicBottomBackLayer = fadingPicture("images/wall_highlight.png");
        addChild(graphicBottomBackLayer);
    }
    barrierBlockHeight = 768;
    graphicTop = fadingPicture("images/wall.png");
    addChild(graphicTop);
    graphicBottom = fadingPicture("images/wall.png");
    graphicBottom->y = barrierBlockHeight + gapLength;
    addChild(graphicBottom);
    grabbedPoint = std::make_shared<fw::Point>(-1, -1);
    currentTouchID = -1;
}

fw::Rectangle Barrier::getTopRect() {
    return {x + graphicTop->x, y + graphicTop->y, graphicTop->width(), graphicTop->height()};
}

fw::Rectangle Barrier::getBottomRect() {
    return {x + graphicBottom->x, y + graphicBottom->y, graphicBottom->width(), graphicBottom->height()};
}

// The grab range is twice the column width either side of the left edge, with no vertical
// test: anywhere in the band takes hold, and a later touch takes over from an earlier one.
void Barrier::grab(fw::Event& event) {
    double lx = 0, ly = 0;
    if (!localPoint(event, lx, ly)) return;
    dragState.grab(Utils::getTouchID(event), static_cast<int>(lx), static_cast<int>(ly), x, y, 2 * colWidth);
    showHold();
}

void Barrier::letGo(fw::Event& event) {
    dragState.letGo(Utils::getTouchID(event));
    showHold();
}

bool Barrier::isGrabbed() { return dragState.held().has_value(); }

// Any other touch gets a new (-1, -1) every call, never the stored point, so a caller that
// writes to its answer cannot disturb the hold.
std::shared_ptr<fw::Point> Barrier::getGrabPoint(fw::Event& event) {
    if (Utils::getTouchID(event) == currentTouchID) return grabbedPoint;
    return std::make_shared<fw::Point>(-1, -1);
}

void Barrier::showHold() {
    const auto& hold = dragState.held();
    grabbedPoint->x = hold ? hold->dx : -1;
    grabbedPoint->y = hold ? hold->dy : -1;
    currentTouchID = hold ? hold->touchId : -1;
}

void Barrier::hide() {
    tween::Actuate::tween(graphicTop, 0.5, {{tween::Prop::Alpha, 0.0}});
    tween::Actuate::tween(graphicBottom, 0.5, {{tween::Prop::Alpha, 0.0}});
}

void Barrier::step() {
    if (!has3DLayer) return;
    const double shift = (384 - (y + height() * 0.5)) * 0.1;
    graphicTopBackLayer->y = graphicTop->y + shift;
    graphicBottomBackLayer->y = graphicBottom->y + shift;
}

}  // namespace game
