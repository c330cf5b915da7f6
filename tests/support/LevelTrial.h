#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/gameentities/Level.h"
#include "support/HeadlessFixture.h"
#include "support/ScriptedPlayer.h"

// Plays one level from its start to its end with the scripted player: boots the fixture
// (not yet booted) with a play scene of the level as the first scene, starts it as the
// title screen does and runs frames of the virtual clock until a pop-up ends the level.
class LevelTrial {
public:
    struct Result {
        bool won = false;
        int msToWin = 0;  // the timer's counted time when the level was won
        int score = 0;
        int stars = 0;
        int frames = 0;
    };

    // How a level is played: by the scripted player (with one or two fingers on a touch
    // device, or a mouse), or by the scene's own self-playing rule with no input at all.
    struct Setup {
        ScriptedPlayer::Options player;
        bool touchDevice = true;
        bool selfPlaying = false;
    };

    static Result play(HeadlessFixture& fixture, const std::shared_ptr<game::Level>& level);
    static Result play(HeadlessFixture& fixture, const std::shared_ptr<game::Level>& level, const Setup& setup);

    // The same on a fixture of its own, from the game's shared state at its start value.
    static Result playFresh(const std::shared_ptr<game::Level>& level, const Setup& setup);

    // The levels of a level file ("" for the game's own).
    static std::vector<std::shared_ptr<game::Level>> loadLevels(const std::string& path = "");
    // The game's shared state back at its start value: managers, tweens, caches, random.
};
