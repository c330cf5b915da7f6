#pragma once
#include <memory>
#include <string>

#include "game/gameentities/Level.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace game {

// One tile of the level picker: a picture for the lock and star state with the level's
// name over it. It carries the level that a press on it starts.
class LevelIcon : public fw::Sprite {
public:
    LevelIcon(std::shared_ptr<Level> level, int stars, bool locked, const std::string& picture = "");

    virtual std::shared_ptr<Level> getAbstractLevel();
    virtual void setComplete(int value);
    virtual void unlock();
    virtual void lock();
    virtual void setLockedStatus(bool value);

    // The picture a tile in this state shows.
    static std::string pictureFor(int stars, bool locked, const std::string& picture);

    static constexpr double kLabelWidth = 93;
    static constexpr double kLabelY = 5;
    static constexpr double kFadeInSeconds = 0.6;

    std::shared_ptr<fw::Sprite> backgroundSprite;
    bool isLocked = false;
    int completionValue = 0;
    std::shared_ptr<Level> abstractLevel;
    std::shared_ptr<fw::TextField> iconLabel;
};

}  // namespace game
