/*
 * Sets up the level's controllers in two steps, because they and the HUD need each other.
 * AddControllers creates them early and stores their pointers in the context, so that HUD buttons
 * can bind to them; WireControllers later gives them the HUD objects, sounds and table values.
 */
#include "content/scenes/GamePlayParts.h"
#include "engine/audio/SoundSource.h"
#include "game/level/GamePlayController.h"
#include "game/level/GamePlayUIController.h"
#include "game/level/TimeController.h"
#include "game/state/Tags.h"

namespace content::gameplay {

void AddControllers(Context& c) {
    engine::SceneObject& o = *c.gameController;
    o.tag = std::string(Tags::gameController);
    o.Add<engine::SoundSource>();
    // Level controller first: its creation activates the chosen hero, whom everything created
    // after it (HUD displays, camera, enemies) looks up.
    c.level = &o.Add<GamePlayController>();
    // BuildHud also tests this pointer to decide whether the world gets a level line, timer and
    // pause button.
    c.screen = &o.Add<GamePlayUIController>();
    c.timer = &o.Add<TimeController>();
}

// Call it once per scene: the two loops append to lists, so a second call would duplicate their
// entries.
void WireControllers(Context& c) {
    const Hud& hud = c.hud;

    GamePlayController& level = *c.level;
    level.allPanels = hud.allPanels;
    level.levelObjects = c.levelObjects;
    level.FailText = hud.failText;
    level.successtext = hud.successText;
    level.JoyStick = hud.joystick;
    level.DoubleCoinBtn = hud.doubleCoinButton;
    level.failSound = c.sounds.defeat;
    level.winSound = c.sounds.victory;
    level.AllPlayers = c.allPlayers;
    // Levels are numbered from 1 here, so the table entry at index 2 is recorded as level 3.
    for (size_t i = 0; i < c.tables.levels.size(); ++i)
        if (c.tables.levels[i].extraPanel)
            level.extraPanelLevels.push_back(static_cast<int>(i) + 1);

    GamePlayUIController& screen = *c.screen;
    screen.allPanels = hud.allPanels;
    screen.LvlNbrTxt = hud.levelText;
    screen.btnPress = c.sounds.click;
    screen.ObjectivePanel = hud.objectivePanel;
    screen.Objectives = c.tables.objectives;
    screen.ObjectiveTxt = hud.objectiveText;
    // The count is also the number of the last level, since numbering starts at 1.
    screen.lastLevel = static_cast<int>(c.tables.levels.size());

    c.timer->timeTM = hud.timeText;
    // One time per level in table order, so the time of level 3 is at index 2.
    for (const LevelEntry& entry : c.tables.levels)
        c.timer->timeToCompleteLevels.push_back(entry.time);
}

}  // namespace content::gameplay
