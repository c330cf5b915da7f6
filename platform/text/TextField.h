#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/text/TextFormat.h"

namespace fw {

struct Image;

// One line of text in a box (100 x 100 until sized). The format applies to the text
// present when setTextFormat is called; new text falls back to the default format
// (the framework's default font, 12 points, left aligned).
class TextField : public DisplayObject {
public:
    TextField();

    const std::string& text() const { return text_; }
    void setText(const std::string& t);

    uint32_t textColor() const { return textColor_; }
    void setTextColor(uint32_t c);

    bool selectable = true;

    void setTextFormat(const TextFormat& format);
    TextFormat defaultTextFormat;

    double width() const override;
    double height() const override;
    void setWidth(double w) override;
    void setHeight(double h) override;

    // The format in force for the current text.
    const TextFormat& appliedFormat() const { return applied_; }

    bool contentBounds(Rectangle& out) const override;
    bool isInteractive() const override { return true; }
    void drawContent(Canvas& canvas, const Matrix& m, double alpha) const override;

private:
    std::string text_;
    uint32_t textColor_ = 0;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    TextFormat applied_;
    mutable std::shared_ptr<Image> rendered_;  // cache, rebuilt when text or format change
    mutable bool dirty_ = true;
};

}  // namespace fw
