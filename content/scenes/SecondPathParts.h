#pragma once
// The pieces of the Scene1 builder (the world the boss is carried out of), shared by its
// source files only. Scene1 builds everything that is carried on: the hero, his camera, the
// HUD with the shop and menus, and the boss.
#include <string>

#include "content/scenes/GamePlayParts.h"
#include "content/scenes/SecondPathTables.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

class GameAgain;
class TryAgainButton;
class YesToMenuButton;

namespace content::secondpath {

using gameplay::Context;

// Template names of the world.
inline constexpr const char* kRingEffect = "BossRing";
inline constexpr const char* kBlowEffect = "BossBlow";
inline constexpr const char* kWhirlwind = "Whirlwind";
inline constexpr const char* kStoneSparkle = "StoneSparkle";
inline constexpr const char* kBullet = "Bullet";

// Out of every path the hero can walk: the boss waits in Scene1 only to be carried on.
inline constexpr glm::vec3 kBossWaits{0.f, 0.f, 75.f};
// To the top of the boss's head: half again a man's.
inline constexpr float kBossHeight = 2.8f;

struct Menus {
    engine::Ref<engine::SceneObject> stop, install, sound, help, attribute, backToMenu, quit;
};

struct Shop {
    engine::Ref<engine::SceneObject> sale, blood, power, key, news;
    engine::Ref<ui::Button> leave;
};

// The world's own sounds, beyond the level's.
struct WorldSounds {
    engine::ClipPtr door, wind, roar, thud, music;
};

struct Parts {
    Parts(Context& context, const WorldTables& w, const BossTables& b, const WorldSounds& s)
        : c(context), world(w), boss(b), sounds(s) {}
    Context& c;
    const WorldTables& world;
    const BossTables& boss;
    const WorldSounds& sounds;
    engine::Ref<engine::SceneObject> hero, bossObject, salesMan, transPoint1, transPoint2;
    engine::Ref<engine::SceneObject> victoryPanel, finallyStopPanel, center;
    engine::Ref<GameAgain> gameAgain;
    engine::Ref<YesToMenuButton> yesToMenu, failMenu;
    engine::Ref<TryAgainButton> tryAgain;
    Menus menus;
    Shop shop;
};

// Panels and buttons of the UI toolkit screens: the shop, the pause menu and its screens, the
// door messages, the victory and fail panels. After the HUD.
void BuildShop(Parts& p);
void BuildMenus(Parts& p);
void BuildVictory(Parts& p);
// The end of a fall: try again or the menu.
void BuildFail(Parts& p);
// The boss's health along the top of the screen, shown once it is awake.
void BuildBossBar(Parts& p);
// The radar and, below it, the line that says the next step, ringed on the radar. After the
// counters, which the line reads.
void BuildWayFinding(Parts& p);
// The play-again button's list of what the passage carries, once all of it is built.
void WireGameAgain(Parts& p);
// Two door messages: the first for a door without a key, the second as the hero walks away.
std::pair<engine::SceneObject*, engine::SceneObject*> DoorMessages(Parts& p, int door);
// The boss, asleep, with its skills and their effect templates.
void BuildBoss(Parts& p);

// A panel of the UI toolkit, hidden, with its title.
engine::SceneObject& Screen(engine::SceneObject& parent, const char* name, const char* title,
                            glm::vec2 centre, glm::vec2 size, int depth, bool modal);

}  // namespace content::secondpath
