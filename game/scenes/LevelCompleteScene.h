#pragma once
#include <memory>
#include <string>

#include "game/AnchoredSprite.h"
#include "game/scenes/Scene.h"
#include "platform/events/Event.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"

namespace game {

// After a won level: counts the score up, fades in the stars it passes, shows the previous
// best and, for a new best, flies in a stamp over spinning rays. Home, retry and continue
// take presses only once the count-up has ended.
class LevelCompleteScene : public Scene {
public:
    LevelCompleteScene(int maximumScore, int awardedScore, double awardDuration, const std::string& previousScore);

    void dispose() override;
    virtual void awardStar(int star, double duration);
    virtual void onRetry(fw::Event& event);
    virtual void onHome(fw::Event& event);
    virtual void ok_onClick(fw::Event& event);
    virtual void ok_onClick();  // the auto-close: continue without a press
    virtual void awardPersonalBestMarker();
    virtual void punchView();
    virtual void this_onEnterFrame(fw::Event& event);

    std::string className() const override { return "com.dorvix.tessalund.scenes.LevelCompleteScene"; }

    static constexpr uint32_t kTextColor = 0xF6EE23;
    static constexpr const char* kFontId = "fonts/BRITANIC.TTF";
    static constexpr double kScoreSize = 101;
    static constexpr double kStarsY = 340;

    std::shared_ptr<fw::Sprite> backgroundGraphic;
    std::shared_ptr<fw::Sprite> buttonGraphic;
    std::shared_ptr<fw::Sprite> starsGraphic;
    std::shared_ptr<fw::Sprite> personalBestAward;
    std::shared_ptr<fw::Sprite> starsGraphicOne;
    std::shared_ptr<fw::Sprite> starsGraphicTwo;
    std::shared_ptr<fw::Sprite> starsGraphicThree;
    std::shared_ptr<AnchoredSprite> spinningRaysAnchorSprite;
    std::shared_ptr<fw::TextField> scoreLabel;
    std::shared_ptr<fw::TextField> previousBest;
    int awardedScore = 0;
    int currentStarsToDisplay = 0;
    int currentScoreToDisplay = 0;
    int previousTime = 0;
    double awardDuration = 0;
    bool presentationFinished = false;
    std::shared_ptr<fw::Font> font;
    bool awardsCertificate = false;
    std::string previousScore;
    bool autoClose = false;
    int maximumScore = 0;
    std::shared_ptr<fw::Sprite> buttonRetryGraphic;
    std::shared_ptr<fw::Sprite> buttonHomeGraphic;
    // Clock at construction: a score too small to count up ends once awardDuration has passed.
    int startTime = 0;

private:
    std::shared_ptr<fw::Sprite> addButton(const std::string& path, double x, double y);
    bool countUpStalled(int increment, int now) const;
    void endPresentation();
    void awardStarsReached();
};

}  // namespace game
