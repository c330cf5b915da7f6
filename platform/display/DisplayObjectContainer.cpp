/*
 * Keeps a container's ordered child list and each child's parent pointer in step: adding takes the
 * child from its old parent first, removing clears its parent pointer, and destruction clears it
 * for children still pointing here. List order is drawing order, the last child on top.
 * localBounds unions the container's own content with each child's bounds mapped through that
 * child's local matrix.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

namespace fw {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Only children whose parent pointer still names this container are cleared.
    for (auto& c : children_)
        if (c && c->parent() == this) c->setParentInternal(nullptr);
}

void DisplayObjectContainer::addChildInternal(const DisplayObjectPtr& child, int index) {
    if (!child || child.get() == this) return;
    DisplayObjectPtr keep = child;  // removing from the old parent must not destroy it
    if (auto* old = child->parent()) old->removeChild(child);
    // The size is read after the child left its old parent. Example: moving child 0 of three to
    // index 3 in the same container sees two children, so 3 is out of range and the child goes on
    // top.
    if (index < 0 || index > numChildren()) index = numChildren();
    children_.insert(children_.begin() + index, child);
    child->setParentInternal(this);
}

void DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The copy keeps the child alive past the erase, so setParentInternal never runs on a
    // destroyed object.
    DisplayObjectPtr keep = *it;
    children_.erase(it);
    keep->setParentInternal(nullptr);
}

void DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return;
    removeChild(children_[static_cast<size_t>(index)]);
}

void DisplayObjectContainer::removeChildren() {
    // Iterates over a copy because removeChild erases from children_ and would invalidate the
    // loop's iterators.
    auto all = children_;
    for (auto& c : all) removeChild(c);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObjectPtr& child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    // Walks up the parent chain starting at obj itself; null yields false.
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

bool DisplayObjectContainer::localBounds(Rectangle& out) const {
    // Children without bounds are skipped; false only when neither own content nor any child has
    // bounds.
    bool any = contentBounds(out);
    for (auto& c : children_) {
        Rectangle r;
        if (!c->localBounds(r)) continue;
        r = c->localMatrix().transformRect(r);
        out = any ? out.unionWith(r) : r;
        any = true;
    }
    return any;
}

}  // namespace fw
