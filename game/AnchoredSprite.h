#pragma once
#include <memory>

#include "platform/display/Sprite.h"

namespace game {

// Holds one sprite with its centre on the wrapper's origin, so rotating or scaling the
// wrapper turns and grows the picture about its centre, and x/y name where the centre is.
class AnchoredSprite : public fw::Sprite {
public:
    explicit AnchoredSprite(std::shared_ptr<fw::Sprite> sprite);

    virtual double getW();
    virtual double getH();
    // Moves the wrapper by half the picture, for a wrapper placed at the picture's corner.
    virtual void lockToSprite();
    virtual void dispose();

    std::shared_ptr<fw::Sprite> displaySprite;
};

}  // namespace game
