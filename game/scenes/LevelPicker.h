#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/LevelCount.h"
#include "game/menus/LevelIcon.h"
#include "game/scenes/Scene.h"
#include "platform/events/Event.h"
#include "platform/text/TextField.h"

namespace game {

// The grid of level tiles, eight to a row, with the generated level last, and a footer with
// the home button. A press on an unlocked tile fades to that level.
class LevelPicker : public Scene {
public:
    LevelPicker();

    void dispose() override;
    virtual void addFooter();
    virtual void addPickers(double x, double y);
    virtual void home_onClick(fw::Event& event);
    virtual void icon_onClick(fw::Event& event);
    virtual void removeIcon(const std::shared_ptr<LevelIcon>& tile);

    std::string className() const override { return "com.dorvix.tessalund.scenes.LevelPicker"; }

    static constexpr double kGridX = 70;
    static constexpr double kGridY = 75;
    static constexpr double kGap = 16;
    static constexpr int kColumns = 8;
    // One progress entry per level: later levels of the file get no tile.
    static constexpr int kMaxFileLevels = kProgressEntries;

    std::vector<std::shared_ptr<LevelIcon>> levelIcons;
    std::shared_ptr<fw::Sprite> background;
    std::shared_ptr<fw::Sprite> frameGraphic;
    std::shared_ptr<fw::Sprite> footerBar;
    std::shared_ptr<fw::Sprite> homeButton;
    std::shared_ptr<fw::TextField> chooseLevelPrompt;

private:
    std::shared_ptr<LevelIcon> makeTile(const std::shared_ptr<Level>& level, int index);
};

}  // namespace game
