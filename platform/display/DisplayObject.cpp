/*
 * Gives each display object a numbered default name, keeps a live count and tracks how many
 * objects use each one as a mask. Stage lookup, the matrix to stage space, point conversion,
 * bounds and event bubbling all walk the parent chain upward.
 */
#include "platform/display/DisplayObject.h"

#include <atomic>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace fw {
namespace {
std::atomic<long> gLive{0};
std::atomic<long> gNextName{1};
}  // namespace

DisplayObject::DisplayObject() : name("instance" + std::to_string(gNextName++)) { ++gLive; }

// Releasing the mask here keeps maskUsers_ equal to the number of objects that use it.
DisplayObject::~DisplayObject() {
    if (mask_) --mask_->maskUsers_;
    --gLive;
}

long DisplayObject::liveCount() { return gLive.load(); }

// The old mask is released before the new one is counted, so setting the same mask again leaves
// its count unchanged.
void DisplayObject::setMask(const std::shared_ptr<DisplayObject>& m) {
    if (mask_) --mask_->maskUsers_;
    mask_ = m;
    if (mask_) ++mask_->maskUsers_;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // Returns null when the topmost ancestor is not a Stage, as in a detached tree.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

Matrix DisplayObject::concatenatedMatrix() const {
    // Parents multiply on the left: a child at tx 5 under a parent at tx 10 lands at 15.
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        if (dynamic_cast<const Stage*>(p)) break;  // the stage itself is never moved
        m = p->localMatrix() * m;
    }
    return m;
}

bool DisplayObject::contentBounds(Rectangle&) const { return false; }

bool DisplayObject::localBounds(Rectangle& out) const { return contentBounds(out); }

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Rectangle local;
    // Without bounds, a zero-size rectangle at the object's origin is mapped instead.
    if (!localBounds(local)) local = {0, 0, 0, 0};
    Matrix toStage = concatenatedMatrix();
    Matrix m = toStage;
    if (space) m = space->concatenatedMatrix().inverted() * toStage;
    return m.transformRect(local);
}

double DisplayObject::width() const {
    Rectangle r;
    if (!localBounds(r)) return 0;
    // Only this object's own matrix is applied, not its parents'.
    return localMatrix().transformRect(r).width;
}

double DisplayObject::height() const {
    Rectangle r;
    if (!localBounds(r)) return 0;
    return localMatrix().transformRect(r).height;
}

void DisplayObject::setWidth(double w) {
    Rectangle r;
    // Content 50 wide with setWidth(100) gives scaleX 2, replacing any earlier scale.
    if (!localBounds(r) || r.width == 0) return;
    scaleX = w / r.width;
}

void DisplayObject::setHeight(double h) {
    Rectangle r;
    if (!localBounds(r) || r.height == 0) return;
    scaleY = h / r.height;
}

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().apply(p); }

Point DisplayObject::globalToLocal(const Point& p) const { return concatenatedMatrix().inverted().apply(p); }

bool DisplayObject::dispatchEvent(Event& event) {
    // The target is null when no shared_ptr owns this object.
    auto self = weak_from_this().lock();
    event.target = self;
    if (!event.bubbles) {
        invokeListeners(event);
        return true;
    }
    // Build the chain first so handlers that move objects do not change who is told.
    std::vector<std::shared_ptr<EventDispatcher>> chain;
    for (DisplayObject* o = this; o; o = o->parent_) {
        auto s = o->weak_from_this().lock();
        // Ancestors that no shared_ptr owns are skipped.
        if (s) chain.push_back(s);
    }
    for (auto& d : chain) {
        d->invokeListeners(event);
        // A stop still lets every listener of the current dispatcher run.
        if (event.propagationStopped()) break;
    }
    return true;
}

void DisplayObject::drawContent(Canvas&, const Matrix&, double) const {}

}  // namespace fw
