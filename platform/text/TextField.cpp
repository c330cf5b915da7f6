/*
 * Draws a text field by rendering its text once through the backend into a cached image. The image
 * is placed by alignment inside the box and drawn as a quad. Every setter marks the cache dirty,
 * and the next drawContent rebuilds it.
 */
#include "platform/text/TextField.h"

#include <cmath>

#include "platform/backend/Backend.h"
#include "platform/display/Lib.h"

namespace fw {
namespace {
// The framework's own face for text without a format naming one.
const char* kDefaultFont = "fonts/CreteRound-Regular.ttf";
constexpr double kDefaultSize = 12;
constexpr double kGutter = 2;  // inset of the text inside its box
}  // namespace

TextField::TextField() {
    defaultTextFormat.size = kDefaultSize;
    defaultTextFormat.align = TextFormatAlign::LEFT;
    applied_ = defaultTextFormat;
}

void TextField::setText(const std::string& t) {
    text_ = t;
    applied_ = defaultTextFormat;  // new text shows in the default format until formatted again
    dirty_ = true;
}

void TextField::setTextColor(uint32_t c) {
    textColor_ = c;
    dirty_ = true;
}

void TextField::setTextFormat(const TextFormat& format) {
    // Only the fields the format sets are merged, so successive formats stack.
    if (format.font) applied_.font = format.font;
    if (format.size) applied_.size = format.size;
    if (format.color) applied_.color = format.color;
    if (format.align) applied_.align = format.align;
    dirty_ = true;
}

double TextField::width() const { return boxWidth_ * std::fabs(scaleX); }
double TextField::height() const { return boxHeight_ * std::fabs(scaleY); }
void TextField::setWidth(double w) { boxWidth_ = w; }
void TextField::setHeight(double h) { boxHeight_ = h; }

bool TextField::contentBounds(Rectangle& out) const {
    out = {0, 0, boxWidth_, boxHeight_};
    return true;
}

void TextField::drawContent(Canvas& canvas, const Matrix& m, double alpha) const {
    if (text_.empty()) return;
    if (dirty_) {
        dirty_ = false;
        // The old image is dropped first, so a zero size or a missing backend draws nothing
        // instead of stale text.
        rendered_.reset();
        std::string font = Lib::resolvePath(applied_.font.value_or(kDefaultFont));
        // The size rounds to whole points: 11.5 becomes 12, and 0.4 becomes 0, which renders
        // nothing.
        int size = static_cast<int>(std::lround(applied_.size.value_or(kDefaultSize)));
        uint32_t color = applied_.color.value_or(textColor_);
        if (size > 0 && Lib::hasBackend()) rendered_ = Lib::backend().renderText(font, size, color, text_);
    }
    if (!rendered_) return;
    double w = rendered_->width, h = rendered_->height;
    double left = kGutter;
    std::string align = applied_.align.value_or(TextFormatAlign::LEFT);
    // Centering ignores the gutter. A 60-wide image in a 100 box starts at 20; right alignment
    // puts it at 100 - 2 - 60 = 38.
    if (align == TextFormatAlign::CENTER) left = (boxWidth_ - w) / 2;
    else if (align == TextFormatAlign::RIGHT) left = boxWidth_ - kGutter - w;
    Matrix mm = m;
    // Under a pure translation the image's left edge lands on a whole pixel. With tx 10.3 and left
    // 2, round(12.3) - 2 gives tx 10, so the edge is at 12.
    if (mm.a == 1 && mm.d == 1 && mm.b == 0 && mm.c == 0) {
        mm.tx = std::round(mm.tx + left) - left;
        mm.ty = std::round(mm.ty);
    }
    double top = kGutter;
    Point q[4] = {mm.apply({left, top}), mm.apply({left + w, top}), mm.apply({left + w, top + h}),
                  mm.apply({left, top + h})};
    canvas.drawImage(*rendered_, q, alpha);
}

}  // namespace fw
