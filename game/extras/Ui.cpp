/*
 * Shared widget helpers for the screens. makePicture() places pictures loaded through Utils' cache
 * in a parent. pressBounce() and popIn() set an object to a displaced, scaled-down state and tween
 * it back to its place with the one elastic ease from springy(). makeLabel() and setLabelText()
 * format labels by a font of the asset table, and disable() switches buttons off.
 */
#include "game/extras/Ui.h"

#include <any>
#include <cmath>

#include "game/ApplicationMain.h"
#include "game/GameConfig.h"
#include "game/common/SoundManager.h"
#include "game/extras/Utils.h"
#include "platform/display/Sprite.h"
#include "platform/text/Font.h"
#include "platform/text/TextFormat.h"
#include "tween/Actuate.h"

namespace game {

namespace {
// The spring of every press and every pop-in.
tween::Ease springy() { return tween::Elastic::easeOut(0.1, 0.4); }

// The font is set only when the asset table holds a non-empty Font under fontId; otherwise the
// format keeps its default font, while align and size still apply.
void applyFormat(fw::TextField& label, const std::string& fontId, const std::string& align, double size) {
    fw::TextFormat format;
    std::any font = ApplicationMain::getAsset(fontId);
    if (auto* f = std::any_cast<std::shared_ptr<fw::Font>>(&font); f && *f) format.font = (*f)->fontName;
    format.align = align;
    format.size = size;
    label.setTextFormat(format);
}
}  // namespace

// Halves go up even below zero: 2.5 gives 3 and -2.5 gives -2.
int Ui::round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

std::shared_ptr<fw::Sprite> Ui::makePicture(fw::DisplayObjectContainer& parent, const std::string& path, double x,
                                            double y) {
    // loadGraphic with asSprite true wraps the Bitmap in a new Sprite, so the cast holds; every
    // call gets its own sprite over the cached pixels.
    auto picture = std::static_pointer_cast<fw::Sprite>(Utils::loadGraphic(path, true));
    picture->x = x;
    picture->y = y;
    parent.addChild(picture);
    return picture;
}

void Ui::pressBounce(const std::shared_ptr<fw::DisplayObject>& button, bool withSound, double duration) {
    // Any negative duration stands for GameConfig::titleScreenDuration.
    if (duration < 0) duration = GameConfig::titleScreenDuration;
    const double x0 = button->x;
    const double y0 = button->y;
    // Width and height are read before the scale drops, so at scale 1 the shift keeps the centre:
    // a 100x40 button at (40,20) goes to (45,22) at 90x36, still centred on (90,40).
    button->x = round(x0 + 0.05 * button->width());
    button->y = round(y0 + 0.05 * button->height());
    button->scaleX = 0.9;
    button->scaleY = 0.9;
    using tween::Prop;
    // The spring returns to the position read at the press, not to any stored home position.
    tween::Actuate::tween(button, duration, {{Prop::ScaleX, 1.0}, {Prop::ScaleY, 1.0}, {Prop::X, x0}, {Prop::Y, y0}})
        .ease(springy());
    if (withSound) playClick();
}

void Ui::playClick() { SoundManager::getInstance().playSound("sounds/buttonPress2.wav"); }

void Ui::popIn(const std::shared_ptr<fw::DisplayObject>& object, double tx, double ty, double seconds, double delay) {
    // The size is read before the scale is zeroed. For example, an 80x60 object aimed at (100,50)
    // starts at (140,80), the centre of its final rectangle, and tweens to (100,50) at full size
    // and full alpha.
    const double w = object->width();
    const double h = object->height();
    // The top-left corner goes where the centre will be, so the picture grows out of it.
    object->x = round(tx + w / 2);
    object->y = round(ty + h / 2);
    object->scaleX = 0;
    object->scaleY = 0;
    object->alpha = 0;
    using tween::Prop;
    tween::Actuate::tween(object, seconds,
                          {{Prop::ScaleX, 1.0}, {Prop::ScaleY, 1.0}, {Prop::Alpha, 1.0}, {Prop::X, tx}, {Prop::Y, ty}})
        .ease(springy())
        .delay(delay);
}

std::shared_ptr<fw::TextField> Ui::makeLabel(const std::string& fontId, double x, double y, double width,
                                             uint32_t color, const std::string& text, const std::string& align,
                                             double size) {
    auto label = std::make_shared<fw::TextField>();
    label->x = x;
    label->y = y;
    label->setWidth(width);
    label->setTextColor(color);
    label->setText(text);
    // The label takes no text selection from the pointer.
    label->selectable = false;
    applyFormat(*label, fontId, align, size);
    return label;
}

// The format holds only for the text present when it is applied, so it goes on again.
void Ui::setLabelText(fw::TextField& label, const std::string& text, const std::string& fontId,
                      const std::string& align, double size) {
    label.setText(text);
    applyFormat(label, fontId, align, size);
}

void Ui::disable(fw::DisplayObject& button, double alpha, bool alsoChildren) {
    button.mouseEnabled = false;
    button.alpha = alpha;
    // Only containers have mouseChildren; a plain display object just loses mouseEnabled and takes
    // the alpha. Nothing here switches a button back on.
    if (auto* container = dynamic_cast<fw::DisplayObjectContainer*>(&button); container && alsoChildren)
        container->mouseChildren = false;
}

}  // namespace game
