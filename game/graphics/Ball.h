#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"

namespace game {

// One coloured ball. The play scene moves it, bounces it and tests its zone; the ball only
// shows its picture and plays a sound when it enters or leaves the zone of its colour.
class Ball : public fw::Sprite {
public:
    Ball(const std::string& color, double speed, int targetZone, bool renderShadow = false);

    bool active = true;
    int points = 1;
    // Direction factors: per millisecond the ball moves velocity x movementSpeed pixels.
    double velocityX = 0;
    double velocityY = 0;
    double movementSpeed = 0;  // pixels per millisecond
    std::string color;
    std::vector<int> targetZonesIndexArray;
    std::shared_ptr<fw::Sprite> ballGraphic;
    std::shared_ptr<fw::Sprite> graphicShadow;
    bool renderShadow = false;
    int currentZone = -2;
    bool isInValidZone = false;

    virtual std::vector<int>& getTargetZones();
    virtual void clearTargetZones();
    virtual void addTargetZone(int zone);
    virtual void setHasEnteredValidZone(bool value);
    virtual void setCurrentZone(int zone);
    virtual void hide();
    virtual fw::Point getCenter();
    virtual void step();
};

using BallPtr = std::shared_ptr<Ball>;

}  // namespace game
