#pragma once
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace fw {

class DisplayObjectContainer;
class Stage;
class Canvas;

// Base of everything on the display list. Display objects are always owned through
// std::shared_ptr (make them with std::make_shared); a parent owns its children and a
// child knows its parent by a plain pointer that the parent clears when it lets go.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;
    bool visible = true;
    std::string name;
    bool mouseEnabled = true;

    // Clips this object's drawing to the mask's transformed bounds. The mask itself is
    // not drawn while it serves as a mask.
    std::shared_ptr<DisplayObject> mask() const { return mask_; }
    void setMask(const std::shared_ptr<DisplayObject>& m);
    bool isMask() const { return maskUsers_ > 0; }

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const;

    // Size of the transformed content as seen from the parent.
    virtual double width() const;
    virtual double height() const;
    // Setting a size scales the object (a text field resizes its box instead).
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Bounds of the content in the coordinates of `space` (nullptr: the stage).
    Rectangle getBounds(const DisplayObject* space) const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;

    Matrix localMatrix() const { return Matrix::compose(x, y, scaleX, scaleY, rotation); }
    Matrix concatenatedMatrix() const;  // local -> stage

    // Dispatch with bubbling: the target first, then each ancestor up to the stage.
    bool dispatchEvent(Event& event) override;

    // Text form used in log lines: the object's name.
    virtual std::string toString() const { return name; }

    // Number of display objects alive in the process (for leak checks).
    static long liveCount();

    template <class T = DisplayObject>
    std::shared_ptr<T> self() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

    // --- framework internals -------------------------------------------------------
    // Own drawn content (not children) in local coordinates; false when there is none.
    virtual bool contentBounds(Rectangle& out) const;
    // Bounds of own content and all descendants in local coordinates.
    virtual bool localBounds(Rectangle& out) const;
    // Presses may target this object (sprites, text fields, the stage).
    virtual bool isInteractive() const { return false; }
    virtual void drawContent(Canvas& canvas, const Matrix& m, double alpha) const;
    // The object as a container, or nullptr: the walks over the tree ask it of every object
    // every frame, which a cast would make costly.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    void setParentInternal(DisplayObjectContainer* p) { parent_ = p; }

private:
    DisplayObjectContainer* parent_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace fw
