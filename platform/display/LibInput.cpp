#include "platform/display/Lib.h"
#include "platform/display/LibState.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/ui/Multitouch.h"

namespace fw {
namespace {

bool boundsContain(const DisplayObject& o, const Rectangle& local, const Point& p) {
    return o.concatenatedMatrix().transformRect(local).contains(p.x, p.y);
}

// The deepest object whose transformed bounds hold the point, top-most first; a
// container that keeps presses from its children is itself the candidate.
DisplayObject* hitLeaf(DisplayObject* o, const Point& p) {
    if (!o->visible || o->isMask()) return nullptr;
    if (auto* c = o->asContainer()) {
        if (!c->mouseChildren) {
            Rectangle all;
            if (c->mouseEnabled && c->localBounds(all) && boundsContain(*c, all, p)) return c;
            return nullptr;  // falls through to what lies below
        }
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (DisplayObject* hit = hitLeaf(it->get(), p)) return hit;
    }
    Rectangle own;
    if (o->contentBounds(own) && boundsContain(*o, own, p)) return o;
    return nullptr;
}

}  // namespace

DisplayObject* hitTestStage(Stage& stage, const Point& p) {
    DisplayObject* leaf = hitLeaf(&stage, p);
    // A bitmap (or a switched-off object) hands the press to its nearest ancestor
    // that takes presses.
    for (DisplayObject* o = leaf; o; o = o->parent())
        if (o->isInteractive() && o->mouseEnabled) return o;
    return &stage;
}

namespace {

// Sends a pointer event to the object under the point; it bubbles from there.
template <class E>
void sendPointer(E& e, const Point& p) {
    auto& s = LibState::get();
    DisplayObject* target = hitTestStage(*s.stage, p);
    Point local = target->globalToLocal(p);
    e.localX = local.x;
    e.localY = local.y;
    e.stageX = p.x;
    e.stageY = p.y;
    target->dispatchEvent(e);
}

void sendMouse(const char* type, const Point& p, bool down) {
    MouseEvent e(type);
    e.buttonDown = down;
    sendPointer(e, p);
}

void sendTouch(const char* type, const Point& p, int id, bool primary) {
    TouchEvent e(type);
    e.touchPointID = id;
    e.isPrimaryTouchPoint = primary;
    sendPointer(e, p);
}

const char* touchType(InputKind k) {
    switch (k) {
        case InputKind::MouseDown:
        case InputKind::FingerDown: return TouchEvent::TOUCH_BEGIN;
        case InputKind::MouseMove:
        case InputKind::FingerMove: return TouchEvent::TOUCH_MOVE;
        default: return TouchEvent::TOUCH_END;
    }
}

const char* mouseType(InputKind k) {
    switch (k) {
        case InputKind::MouseDown:
        case InputKind::FingerDown: return MouseEvent::MOUSE_DOWN;
        case InputKind::MouseMove:
        case InputKind::FingerMove: return MouseEvent::MOUSE_MOVE;
        default: return MouseEvent::MOUSE_UP;
    }
}

void deliverMouse(const InputEvent& in, const Point& p) {
    auto& s = LibState::get();
    bool touchMode = Multitouch::inputMode == MultitouchInputMode::TOUCH_POINT;
    if (in.kind == InputKind::MouseDown) s.mouseButtonDown = true;
    bool held = s.mouseButtonDown;
    if (in.kind == InputKind::MouseUp) s.mouseButtonDown = false;
    // In touch-point mode a real mouse also acts as touch point 0 while its button is held.
    if (touchMode && held) sendTouch(touchType(in.kind), p, 0, true);
    sendMouse(mouseType(in.kind), p, s.mouseButtonDown);
}

void deliverFinger(const InputEvent& in, const Point& p) {
    auto& s = LibState::get();
    bool touchMode = Multitouch::inputMode == MultitouchInputMode::TOUCH_POINT;
    auto it = s.fingers.find(in.fingerId);
    if (in.kind == InputKind::FingerDown) {
        if (it != s.fingers.end()) return;  // a finger already down cannot go down again
        it = s.fingers.emplace(in.fingerId, s.nextTouchId++).first;
        if (!s.hasPrimary) {
            s.hasPrimary = true;
            s.primaryFinger = in.fingerId;
        }
    } else if (it == s.fingers.end()) {
        return;  // move or lift of a finger we never saw go down
    }
    int id = it->second;
    bool primary = s.hasPrimary && s.primaryFinger == in.fingerId;
    if (in.kind == InputKind::FingerUp) {
        s.fingers.erase(it);
        if (primary) s.hasPrimary = false;
    }
    if (touchMode) sendTouch(touchType(in.kind), p, id, primary);
    // The primary finger also drives the mouse, which is what buttons listen to.
    if (primary) sendMouse(mouseType(in.kind), p, in.kind != InputKind::FingerUp);
}

}  // namespace

void Lib::deliverInput(const InputEvent& in) {
    auto& s = LibState::get();
    if (!s.stage) return;
    Point p{in.x, in.y};
    switch (in.kind) {
        case InputKind::Resize:
            // The stage keeps the size the game asked for: the window backend scales the
            // picture to fit and maps input back, so screens laid out once stay right.
            break;
        case InputKind::MouseDown:
        case InputKind::MouseMove:
        case InputKind::MouseUp: deliverMouse(in, p); break;
        default: deliverFinger(in, p); break;
    }
}

}  // namespace fw
