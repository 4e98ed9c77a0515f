/*
 * Builds the first world from its data tables and wires its objects to each other. BuildScene1
 * first loads the tables and sounds, checks them and builds the navigation mesh, gathering
 * problems in one list; if there are any, an error scene takes the world's place. Otherwise it
 * makes the scene's roots and runs the builders in turn, which pass objects on through Parts and
 * its Context, so a builder has to run after those whose pointers it copies. Walls gives one list
 * of boxes to both the mesh and the colliders.
 */
#include "content/scenes/Scene1.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/CharacterBody.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/Grades.h"
#include "content/scenes/HudKit.h"
#include "content/scenes/Layers.h"
#include "content/scenes/OverlayKit.h"
#include "content/scenes/PickupLooks.h"
#include "content/scenes/Props.h"
#include "content/scenes/SecondPathParts.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Lifetime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"
#include "game/enemies/BossAI.h"
#include "game/enemies/BossHealth.h"
#include "game/enemies/BossSkill.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/EnemyInstance.h"
#include "game/enemies/Shooter.h"
#include "game/enemies/SkillDamageCol.h"
#include "game/overlays/RadarBlip.h"
#include "game/state/Tags.h"
#include "game/world/CoinsTrigger.h"
#include "game/world/DoorBarrier.h"
#include "game/world/KeptMusicVolume.h"
#include "game/world/KeyNum.h"
#include "game/world/KeyTrigger.h"
#include "game/world/MusicChange.h"
#include "game/world/NextSceneTrigger.h"
#include "game/world/SalesManTrigger.h"
#include "game/world/Stones.h"
#include "game/world/StonesTrigger.h"
#include "game/world/TieMenEvent.h"
#include "game/world/TieMenTrigger.h"

namespace content {
namespace secondpath {
namespace {

using gameplay::AddSparks;
using gameplay::AddVisual;
using gameplay::Opaque;
using gameplay::Sparks;

// The world's ground: 40 m wide, from z = -46 to 60, walled round; the south wall stands far
// enough behind the start that the following camera does not look down on it. What stands on
// it, the walls across it with their doors included, is world.json's.
constexpr float kHalfWidth = 20.f;
constexpr float kSouth = -46.f, kNorth = 60.f;
constexpr float kWallHeight = 3.f, kWallThickness = 1.f;
// The gap in the wall, the door's slab, its trigger's width and the length of its slide all take
// this, so they keep fitting one another.
constexpr float kDoorway = 4.f;

enum class Look { Wall, Rocks, Shrine };

// A box to be stood on the ground: the y of its centre is not read, for both users put it at half
// its height.
struct Block {
    std::string name;
    glm::vec3 center;  // on the ground
    glm::vec3 size;
    Look look = Look::Wall;
};

// The walls round the world, its obstacles, then for each door a wall across the world on
// either side of its doorway.
std::vector<Block> Walls(const WorldTables& world) {
    const float length = kNorth - kSouth;
    // The inner faces lie on the edge of the ground: the south wall, 1 thick, is centred half a
    // metre outside it. The end walls are 2 longer than the ground is wide, 42 in all, to close
    // the corners.
    std::vector<Block> walls = {
        {"Wall South",
         {0.f, 0.f, kSouth - 0.5f},
         {2.f * kHalfWidth + 2.f, kWallHeight, kWallThickness}},
        {"Wall North",
         {0.f, 0.f, kNorth + 0.5f},
         {2.f * kHalfWidth + 2.f, kWallHeight, kWallThickness}},
        {"Wall West",
         {-kHalfWidth - 0.5f, 0.f, (kSouth + kNorth) * 0.5f},
         {kWallThickness, kWallHeight, length}},
        {"Wall East",
         {kHalfWidth + 0.5f, 0.f, (kSouth + kNorth) * 0.5f},
         {kWallThickness, kWallHeight, length}},
    };
    for (const BlockEntry& b : world.blocks) {
        const bool rocks = b.look == BlockEntry::Look::Rocks;
        walls.push_back(
            {rocks ? "Rocks" : "Shrine", b.at, b.size, rocks ? Look::Rocks : Look::Shrine});
    }
    for (size_t i = 0; i < world.doors.size(); ++i) {
        const glm::vec3 door = world.doors[i];
        const std::string name = "Wall " + std::to_string(i + 1);
        // The two walls fill what the doorway leaves of the 40 m. For a door at x = 6 it runs from
        // 4 to 8: the west wall is 24 long, centred at -8, and the east one 12 long, centred at
        // 14.
        const float west = door.x - kDoorway * 0.5f, east = door.x + kDoorway * 0.5f;
        walls.push_back({name + " West",
                         {(-kHalfWidth + west) * 0.5f, 0.f, door.z},
                         {west + kHalfWidth, kWallHeight, kWallThickness}});
        walls.push_back({name + " East",
                         {(east + kHalfWidth) * 0.5f, 0.f, door.z},
                         {kHalfWidth - east, kWallHeight, kWallThickness}});
    }
    return walls;
}

// A door's wall runs across the world: its doorway must lie within it, clear of the sides.
void CheckDoors(const WorldTables& world, std::vector<std::string>& errors) {
    // Keeps the middle of the door 4 m off either side. At x = 16 the doorway ends at 18 and 2 m
    // of wall are left; past 18 the wall's length would turn negative.
    const float x = kHalfWidth - kDoorway;
    for (size_t i = 0; i < world.doors.size(); ++i) {
        const glm::vec3 door = world.doors[i];
        if (std::abs(door.x) > x || door.z <= kSouth || door.z >= kNorth)
            errors.push_back("world.json: doors[" + std::to_string(i) +
                             "]: must lie within the world, x within " + std::to_string(int(-x)) +
                             ".." + std::to_string(int(x)) + " and z within " +
                             std::to_string(int(kSouth)) + ".." + std::to_string(int(kNorth)));
    }
}

// Takes the same walls and props as BuildEnvironment, so the mesh ends where the colliders stand.
// The iron doors are not in it: the mesh runs through the doorways, shut or open.
engine::NavGeometry WorldGeometry(const WorldTables& world) {
    engine::NavGeometry g;
    g.AddGround({0.f, 0.f, (kSouth + kNorth) * 0.5f}, 2.f * kHalfWidth, kNorth - kSouth);
    for (const Block& b : Walls(world)) g.AddBox({b.center.x, b.size.y * 0.5f, b.center.z}, b.size);
    AddPropBlocks(g, world.props);
    return g;
}

// The common base of pickups, spawn zones and the passage: a trigger sphere on the pickup layer,
// its centre half a metre over the foot. The caller adds what it does and how it looks.
engine::SceneObject& Trigger(engine::SceneObject& parent, std::string name, glm::vec3 at,
                             float radius) {
    engine::SceneObject& o = parent.AddChild(std::move(name));
    o.layer = layers::kPickup;
    o.localPosition = at;
    auto& v = o.Add<engine::SphereVolume>();
    v.isTrigger = true;
    v.radius = radius;
    v.center = {0.f, 0.5f, 0.f};
    return o;
}

void BuildEnvironment(Parts& p) {
    engine::SceneObject& env = *p.c.environment;
    env.Add<engine::NavSurface>().mesh = p.c.mesh;
    env.Add<engine::Grading>().grade = grades::kPath;
    // Drawn only; no volume is added to it. The plane is centred at z = 7, midway between -46 and
    // 60.
    engine::Visual& ground = AddVisual(
        env.AddChild("Ground"), engine::Primitive::Plane, {2.f * kHalfWidth, 0.f, kNorth - kSouth},
        {0.4f, 0.44f, 0.31f, 1.f}, {0.f, 0.f, (kSouth + kNorth) * 0.5f});
    ground.castShadow = false;
    ground.paving = engine::Paving::Path;
    for (const Block& b : Walls(p.world)) {
        engine::SceneObject& o = env.AddChild(b.name);
        o.layer = layers::kEnvironment;
        // The object's origin goes to the middle of the box, which is where the DressAs functions
        // measure from; the volume then needs no centre of its own.
        o.localPosition = {b.center.x, b.size.y * 0.5f, b.center.z};
        o.Add<engine::BoxVolume>().size = b.size;
        switch (b.look) {
            case Look::Wall:
                DressAsWall(o, b.size, {0.45f, 0.42f, 0.4f});
                break;
            case Look::Rocks:
                DressAsRocks(o, b.size);
                break;
            case Look::Shrine:
                DressAsShrine(o, b.size);
                break;
        }
    }
    AddProps(env.AddChild("Props"), p.world.props);
}

void BuildPickups(Parts& p, engine::SceneObject& world) {
    const Context& c = p.c;
    for (size_t i = 0; i < p.world.coins.size(); ++i) {
        engine::SceneObject& o =
            Trigger(world, "Coin" + std::to_string(i + 1), p.world.coins[i], 0.8f);
        o.Add<engine::SoundSource>();
        auto& coin = o.Add<CoinsTrigger>();
        coin.num = p.world.coinValue;
        coin.coinsSound = c.sounds.coin;
        TrackOnRadar(o, RadarBlip::Pickup);
        AddCoinLook(o, 0.6f);
    }
    for (size_t i = 0; i < p.world.stonePickups.size(); ++i) {
        const StoneEntry& s = p.world.stonePickups[i];
        engine::SceneObject& o = Trigger(world, "Stone" + std::to_string(i + 1), s.at, 0.8f);
        auto& stone = o.Add<StonesTrigger>();
        stone.num = s.num;
        stone.stonesEffect = kStoneSparkle;
        TrackOnRadar(o, RadarBlip::Stone);
        AddStoneLook(o);
    }
    for (size_t i = 0; i < p.world.keyPickups.size(); ++i) {
        engine::SceneObject& o =
            Trigger(world, "Key" + std::to_string(i + 1), p.world.keyPickups[i], 0.8f);
        o.Add<KeyTrigger>();
        TrackOnRadar(o, RadarBlip::Key);
        AddKeyLook(o);
    }
}

void BuildDoor(Parts& p, engine::SceneObject& world, int n) {
    // The table counts from 0 but n from 1, as in the objects' names; n must not exceed the number
    // of doors.
    const glm::vec3 at = p.world.doors[n - 1];
    const auto [news1, news2] = DoorMessages(p, n);
    // The door slides sideways into the wall: its forward axis runs along the wall.
    engine::SceneObject& door = world.AddChild("IronDoor" + std::to_string(n));
    door.layer = layers::kEnvironment;
    door.localPosition = at + glm::vec3(0.f, kWallHeight * 0.5f, 0.f);
    door.localRotation = engine::SceneObject::FromEuler(0.f, 90.f, 0.f);
    // Turned by 90 degrees, the slab's thin x faces along the world's z, and its own z, as wide as
    // the doorway, lies along the wall.
    const glm::vec3 slab{0.6f, kWallHeight, kDoorway};  // thin across its own x
    DressAsIronDoor(door, slab);
    door.Add<engine::SoundSource>();
    auto& clip = door.Add<engine::AnimationPlayer>();
    clip.playAutomatically = false;
    clip.clip.name = "Open";
    clip.clip.length = 1.5f;
    // The speed that carries the door its whole width in the clip's time: 4 / 1.5 is about 2.67 a
    // second, and 1.5 seconds of it make 4 m.
    clip.clip.rootMotion = kDoorway / 1.5f;
    clip.clip.events.push_back({1.2f, "SoundEvent", {}});
    door.Add<DoorBarrier>().halfSize = slab * 0.5f;

    // A sibling of the door rather than its child, so it stays in place when the door slides away.
    engine::SceneObject& trigger = world.AddChild("DoorTrigger" + std::to_string(n));
    trigger.layer = layers::kPickup;
    trigger.localPosition = DoorApproach(at) + glm::vec3(0.f, 1.f, 0.f);
    auto& volume = trigger.Add<engine::BoxVolume>();
    volume.isTrigger = true;
    volume.size = {kDoorway, 2.f, 2.4f};
    // On the radar while it is shut: the opened door switches its volume off.
    TrackOnRadar(trigger, RadarBlip::Door);
    auto& t = trigger.Add<TieMenTrigger>();
    t.target = &door;
    t.newsPanel1 = news1;
    t.newsPanel2 = news2;

    // Door and trigger point at each other, so the event is filled in once both exist.
    auto& event = door.Add<TieMenEvent>();
    event.tieMenSound = p.sounds.door;
    event.tieMenTrigger = &trigger;
}

void BuildSpawners(Parts& p, engine::SceneObject& world) {
    // Counts points across all spawners, to keep the names apart: entries with 3 and 2 points give
    // 1 to 5.
    int n = 0;
    for (const SpawnerEntry& s : p.world.spawners) {
        for (const glm::vec3& at : s.points) {
            const std::string id = std::to_string(++n);
            engine::SceneObject& point = world.AddChild("EnemyInstantPoint" + id);
            point.localPosition = at;
            point.localRotation = engine::SceneObject::FromEuler(0.f, 180.f, 0.f);
            // Each point gets a zone of its own, as an EnemyInstance holds one point. The zones of
            // an entry share centre and radius, so walking into one is walking into them all.
            engine::SceneObject& zone = Trigger(world, "EnemyInstance" + id, s.at, s.radius);
            zone.Add<engine::SoundSource>();
            auto& spawner = zone.Add<EnemyInstance>();
            spawner.longjuanfeng = kWhirlwind;
            spawner.enemy = gameplay::EnemyTemplate(p.c.tables.kinds[s.kind]);
            spawner.enemyInstantPoint = &point;
            spawner.destoryTime = s.destoryTime;
            spawner.windSound = p.sounds.wind;
        }
    }
}

void BuildTurret(Parts& p, engine::SceneObject& world) {
    engine::SceneObject& turret = world.AddChild("Turret");
    turret.layer = layers::kEnvironment;
    // The origin is the barrel, so it is raised by the same 1 that DressAsTurret gets as the
    // height; change both together or the plinth leaves the ground.
    turret.localPosition = p.world.turretAt + glm::vec3(0.f, 1.f, 0.f);
    turret.localRotation = engine::SceneObject::FromEuler(0.f, p.world.turretYaw, 0.f);
    DressAsTurret(turret, 1.f);
    auto& shooter = turret.Add<Shooter>();
    shooter.projectile = kBullet;
    shooter.every = p.world.turretEvery;
}

void BuildSalesMan(Parts& p) {
    engine::SceneObject& man = p.c.scene.CreateObject("SalesMan");
    man.tag = std::string(Tags::salesMan);
    man.layer = layers::kPickup;
    man.localPosition = p.world.salesman;
    man.Add<engine::SoundSource>();
    auto& v = man.Add<engine::SphereVolume>();
    v.isTrigger = true;
    v.radius = 2.5f;
    v.center = {0.f, 0.5f, 0.f};
    // A robed pedlar under a wide hat with his wares on his back: no one else looks like him.
    BodyStyle look;
    look.height = 1.75f;
    look.build = 1.15f;
    look.cloth = Opaque({0.42f, 0.3f, 0.16f});
    look.trim = Opaque({0.86f, 0.72f, 0.38f});
    look.skin = Opaque({0.86f, 0.68f, 0.52f});
    look.head = BodyStyle::Head::WideHat;
    look.weapon = BodyStyle::Weapon::None;
    look.scarf = false;
    look.robe = true;
    look.pack = true;
    BuildBody(man, look, p.world.salesmanPoses);
    TrackOnRadar(man, RadarBlip::SalesMan);
    auto& t = man.Add<SalesManTrigger>();
    t.salsePanel = p.shop.sale;
    t.bloodSalePanel = p.shop.blood;
    t.powerSalePanel = p.shop.power;
    t.keySalePanel = p.shop.key;
    t.newsPanel = p.shop.news;
    t.salesManSound = p.c.sounds.click;
    // The button may be missing, in which case nothing is bound. The method goes by its name, so
    // renaming CloseShop means changing the string too.
    if (ui::Button* leave = p.shop.leave.Get()) leave->Bind(&t, "CloseShop");
    p.salesMan = &man;
}

void BuildPassage(Parts& p, engine::SceneObject& world) {
    engine::SceneObject& gate = Trigger(world, "NextScene", p.world.passage, 2.f);
    // The disc is 4 across to show the trigger's radius of 2.
    AddVisual(gate, engine::Primitive::Cylinder, {4.f, 0.05f, 4.f}, {0.5f, 0.3f, 0.9f, 0.6f})
        .castShadow = false;
    TrackOnRadar(gate, RadarBlip::Passage);
    auto& next = gate.Add<NextSceneTrigger>();
    // These are copied as they stand now, so the HUD, the hero, the boss, both points and the
    // salesman must already be in Parts and its Context; one set later would not reach the
    // passage.
    next.uiRoot = p.c.uiRoot;
    next.playerNinja = p.hero;
    next.playerCamera = p.c.mainCamera;
    next.playerJoystick = p.c.hud.joystick;
    next.boss = p.bossObject;
    next.transPoint1 = p.transPoint1;
    next.transPoint2 = p.transPoint2;
    next.salesMan = p.salesMan;
}

void DefineWorldTemplates(Parts& p) {
    engine::Scene& s = p.c.scene;
    s.DefineTemplate(kWhirlwind, [](engine::SceneObject& root) {
        root.layer = layers::kEffect;
        AddVisual(root, engine::Primitive::Cylinder, {1.6f, 2.5f, 1.6f}, {0.8f, 0.85f, 0.9f, 0.2f},
                  {0.f, 1.25f, 0.f})
            .castShadow = false;
        root.Add<engine::Lifetime>().seconds = 1.4f;
        // Wind spinning up round the spot the enemy will stand on, dust kicked up at its foot.
        Sparks wind;
        wind.burst = 20;
        wind.rate = 180.f;
        wind.speed = 2.6f;
        wind.spread = 0.12f;
        wind.gravity = -1.f;
        wind.radius = 0.5f;
        wind.swirl = 7.f;
        wind.lifetime = 1.f;
        wind.size = 0.12f;
        wind.endSize = 0.26f;
        wind.color = {0.8f, 0.85f, 0.95f, 0.5f};
        wind.endColor = {0.6f, 0.65f, 0.75f, 0.f};
        AddSparks(root, wind);
        engine::SceneObject& foot = root.AddChild("Dust");
        foot.layer = layers::kEffect;
        Sparks dust;
        dust.burst = 0;
        dust.rate = 40.f;
        dust.speed = 1.5f;
        dust.spread = 0.6f;
        dust.gravity = 1.f;
        dust.radius = 0.9f;
        dust.swirl = 5.f;
        dust.lifetime = 0.7f;
        dust.size = 0.2f;
        dust.endSize = 0.45f;
        dust.glow = false;
        dust.color = {0.7f, 0.62f, 0.5f, 0.35f};
        dust.endColor = {0.6f, 0.55f, 0.45f, 0.f};
        AddSparks(foot, dust);
    });
    s.DefineTemplate(kStoneSparkle, [](engine::SceneObject& root) {
        root.layer = layers::kEffect;
        AddVisual(root, engine::Primitive::Sphere, glm::vec3(0.9f), {0.8f, 0.85f, 1.f, 0.6f})
            .castShadow = false;
        root.Add<engine::Lifetime>().seconds = 0.4f;
    });
    // Copied out so the builder holds the number itself: the tables live in BuildScene1 and are
    // gone by the time a bullet is fired.
    const float damage = p.world.turretDamage;
    s.DefineTemplate(kBullet, [damage](engine::SceneObject& root) {
        root.layer = layers::kEffect;
        AddVisual(root, engine::Primitive::Sphere, glm::vec3(0.3f), {1.f, 0.4f, 0.2f, 1.f})
            .castShadow = false;
        root.Add<Bullet>();
        auto& hit = root.Add<SkillDamageCol>();
        hit.playerMask = layers::kEnemyStrikes;
        // Reaches further than the ball looks: that is 0.3 across, 0.15 in radius.
        hit.radius = 0.4f;
        hit.damageCount = damage;
    });
}

}  // namespace
}  // namespace secondpath

void BuildScene1(engine::Scene& scene) {
    // The result can be dropped here, since a failure has already put up the error scene.
    BuildScene1(scene, engine::ContentDirectory() / "data");
}

// False means that the tables, the mesh or the sounds had problems and the scene now shows them
// instead of the world.
bool BuildScene1(engine::Scene& scene, const std::filesystem::path& dataDir) {
    using namespace secondpath;
    // Each loader adds its problems here instead of stopping, so one run lists as many as can be
    // found.
    std::vector<std::string> errors;
    const GamePlayTables tables = LoadGamePlayTables(dataDir, errors);
    const WorldTables world = LoadWorldTables(dataDir, tables.kinds, errors);
    const BossTables boss = LoadBossTables(dataDir, errors);
    scene.ReportProgress(0.1f);
    CheckDoors(world, errors);
    std::shared_ptr<engine::NavMesh> mesh;
    // Bad tables could give walls of wrong lengths, so the mesh is built from checked ones;
    // without a mesh the points cannot be checked against it.
    if (errors.empty()) {
        std::string error;
        mesh = engine::NavMesh::Build(WorldGeometry(world), gameplay::ArenaNavSettings(), error);
        if (!mesh)
            errors.push_back("world navigation mesh: " + error);
        else
            CheckWorldPoints(world, *mesh, errors);
    }
    scene.ReportProgress(0.6f);
    // Loaded even when the tables failed, so that problems with the sounds are reported in the
    // same list.
    gameplay::Sounds sounds = gameplay::LoadSounds(dataDir, errors);
    const WorldSounds worldSounds{
        LoadSound("door", dataDir, errors), LoadSound("wind", dataDir, errors),
        LoadSound("roar", dataDir, errors), LoadSound("thud", dataDir, errors),
        LoadSound("music_world", dataDir, errors)};
    if (!errors.empty()) {
        BuildErrorScene(scene, errors);
        return false;
    }

    // The sounds and the mesh are moved away here; from now on use c.sounds and c.mesh. The
    // Context, Parts and the tables last as long as this function, so nothing that plays on may
    // keep a reference to them.
    Context c(scene, tables, std::move(sounds), std::move(mesh));
    Parts p(c, world, boss, worldSounds);
    // Scene order is creation order: the hero first, since everything after looks him up.
    c.environment = &scene.CreateObject("Environment");
    c.allPlayers = &scene.CreateObject("AllPlayers");
    engine::SceneObject& worldRoot = scene.CreateObject("World");
    c.mainCamera = &scene.CreateObject("Main Camera");
    c.uiRoot = &scene.CreateObject("UI Root");

    BuildEnvironment(p);
    gameplay::BuildHud(c);
    gameplay::BuildHudCounters(c, true, world.bloodPotions, world.powerPotions, world.bloodAdd,
                               world.powerAdd);
    // The camera comes from the HUD, so this has to follow BuildHud.
    p.center = &gameplay::UiObject(*c.hud.hudCamera, "Anchor-Center");
    BuildShop(p);
    BuildMenus(p);
    BuildBossBar(p);
    BuildWayFinding(p);

    // The first character: the world is played as him.
    engine::SceneObject& hero = c.allPlayers->AddChild("PlayerNinja");
    gameplay::BuildHero(c, hero, 0);
    hero.localPosition = world.hero;
    hero.SetActive(true);
    p.hero = &hero;

    // Counters start with the world's own counts.
    if (auto* counters = c.uiRoot->FindChild("Camera/Anchor-TopRight/Panel")) {
        counters->FindChild("Stones")->Get<Stones>()->stonesNum = world.stones;
        counters->FindChild("Key")->Get<KeyNum>()->keyNum = world.keys;
    }

    p.transPoint1 = &scene.CreateObject("TransPoint1");
    p.transPoint1->localPosition = world.transPoints[0];
    p.transPoint2 = &scene.CreateObject("TransPoint2");
    p.transPoint2->localPosition = world.transPoints[1];
    BuildVictory(p);  // before the boss, who shows its panels
    BuildFail(p);
    BuildBoss(p);
    BuildSalesMan(p);
    BuildPickups(p, worldRoot);
    for (int n = 1; n <= int(world.doors.size()); ++n) BuildDoor(p, worldRoot, n);
    BuildSpawners(p, worldRoot);
    BuildTurret(p, worldRoot);
    BuildPassage(p, worldRoot);
    WireGameAgain(p);
    // Defined near the end, which is early enough: the spawners, stones and turret hold the
    // templates' names and use them in play.
    DefineWorldTemplates(p);
    gameplay::DefineTemplates(c);

    gameplay::BuildCamera(c);
    auto& music = c.mainCamera->Add<MusicChange>();
    music.scene1Music = worldSounds.music;
    // At the player's music volume, as every scene's music.
    c.mainCamera->Add<KeptMusicVolume>();
    // No second track: the first is restarted every frame it is not playing, so a second one
    // could never be heard, and synthesising it would only lengthen the first load.
    scene.ReportProgress(1.f);
    return true;
}

}  // namespace content
