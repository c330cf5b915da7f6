#pragma once

namespace fw {
class DisplayObject;
}

namespace tween {

// The numeric properties of a display object that a tween can move.
enum class Prop { X, Y, Alpha, ScaleX, ScaleY, Rotation, Width, Height };

double getProp(const fw::DisplayObject& target, Prop prop);
// Width and height go through the object's setters, which scale it.
void setProp(fw::DisplayObject& target, Prop prop, double value);

}  // namespace tween
