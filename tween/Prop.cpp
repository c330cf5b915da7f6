/*
 * Maps each Prop to the matching field or accessor of a display object, for reading a tween's
 * start values and writing its interpolated ones; width and height go through methods rather than
 * fields.
 */
#include "tween/Prop.h"

#include "platform/display/DisplayObject.h"

namespace tween {

double getProp(const fw::DisplayObject& target, Prop prop) {
    switch (prop) {
        case Prop::X: return target.x;
        case Prop::Y: return target.y;
        case Prop::Alpha: return target.alpha;
        case Prop::ScaleX: return target.scaleX;
        case Prop::ScaleY: return target.scaleY;
        case Prop::Rotation: return target.rotation;
        case Prop::Width: return target.width();
        case Prop::Height: return target.height();
    }
    // Reached only for a value outside the enum, such as one cast from an integer; it then reads
    // as 0.
    return 0;
}

void setProp(fw::DisplayObject& target, Prop prop, double value) {
    switch (prop) {
        case Prop::X: target.x = value; break;
        case Prop::Y: target.y = value; break;
        case Prop::Alpha: target.alpha = value; break;
        case Prop::ScaleX: target.scaleX = value; break;
        case Prop::ScaleY: target.scaleY = value; break;
        case Prop::Rotation: target.rotation = value; break;
        case Prop::Width: target.setWidth(value); break;
        case Prop::Height: target.setHeight(value); break;
    }
}

}  // namespace tween
