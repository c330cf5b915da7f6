#pragma once
#include <vector>

#include "platform/display/DisplayObject.h"

namespace fw {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    bool mouseChildren = true;

    // Adds on top (or at index); a child that has a parent is taken from it first.
    template <class T>
    std::shared_ptr<T> addChild(const std::shared_ptr<T>& child) {
        addChildInternal(child, -1);
        return child;
    }
    template <class T>
    std::shared_ptr<T> addChildAt(const std::shared_ptr<T>& child, int index) {
        addChildInternal(child, index);
        return child;
    }
    // Removing an object that is not a child does nothing.
    void removeChild(const DisplayObjectPtr& child);
    void removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    int getChildIndex(const DisplayObjectPtr& child) const;
    bool contains(const DisplayObject* obj) const;  // obj is this or a descendant
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool localBounds(Rectangle& out) const override;
    bool isInteractive() const override { return true; }
    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

private:
    void addChildInternal(const DisplayObjectPtr& child, int index);
    std::vector<DisplayObjectPtr> children_;
};

}  // namespace fw
