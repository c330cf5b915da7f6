#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace game {

// The idioms every screen shares: buttons that bounce and click, pictures that pop in,
// one-line text labels.
class Ui {
public:
    // floor(v + 0.5) as an integer: halves go up.
    static int round(double v);

    // Loads the picture as a sprite, places it and adds it to `parent` (the caller
    // registers its own mouse-down handler on the result).
    static std::shared_ptr<fw::Sprite> makePicture(fw::DisplayObjectContainer& parent, const std::string& path,
                                                   double x, double y);

    // The press feedback: moved right/down by 5 % of its size, scale 0.9, elastic spring
    // back over `duration` seconds; plays the click sound unless `withSound` is false.
    static void pressBounce(const std::shared_ptr<fw::DisplayObject>& button, bool withSound = true,
                            double duration = -1 /* GameConfig::titleScreenDuration */);
    static void playClick();

    // Grows `object` out of its own centre into (tx, ty) while fading in.
    static void popIn(const std::shared_ptr<fw::DisplayObject>& object, double tx, double ty, double seconds,
                      double delay = 0);

    // A one-line label in a font of the asset table (format applied after the text).
    static std::shared_ptr<fw::TextField> makeLabel(const std::string& fontId, double x, double y, double width,
                                                    uint32_t color, const std::string& text,
                                                    const std::string& align, double size);
    // Sets a label's text and applies its format again.
    static void setLabelText(fw::TextField& label, const std::string& text, const std::string& fontId,
                             const std::string& align, double size);

    // Switches a button off: no presses, lowered alpha.
    static void disable(fw::DisplayObject& button, double alpha, bool alsoChildren = true);
};

}  // namespace game
