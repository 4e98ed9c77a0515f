/*
 * Turns skill animation events into effects, sounds and cooldowns. OnStart resolves the three
 * buttons to their cooldowns for the handlers to use. Skills one and two show an opening effect at
 * once and start a sequence that spawns the damage templates after kDamageDelay, while skill three
 * spawns its effects without a delay. A false event flag does nothing, and a missing button costs
 * only the cooldown.
 */
#include "game/player/PlayerSkill.h"

#include "engine/core/Runtime.h"
#include "game/player/HeroSound.h"
#include "game/player/SkillCD.h"
#include "game/player/SpawnEffect.h"

const engine::ClassInfo& PlayerSkill::Class() {
    using Event = void (PlayerSkill::*)(bool);
    // SkillOne and SkillTwo each have a second overload that returns a sequence, so the cast picks
    // the one taking a bool; SkillThree has no overload and needs none.
    static const engine::ClassInfo info =
        engine::ClassInfo("PlayerSkill")
            .Op("SkillOne", static_cast<Event>(&PlayerSkill::SkillOne))
            .Op("SkillTwo", static_cast<Event>(&PlayerSkill::SkillTwo))
            .Op("SkillThree", &PlayerSkill::SkillThree)
            .Op("SkillOneSound", &PlayerSkill::SkillOneSound);
    return info;
}
namespace {
// Gives an empty handle when the button is not set or has no SkillCD; the handlers test for that
// before clicking.
engine::Ref<SkillCD> CooldownOf(const engine::Ref<engine::SceneObject>& button) {
    engine::SceneObject* object = button.Get();
    return object ? object->Get<SkillCD>() : nullptr;
}
}  // namespace

void PlayerSkill::OnStart() {
    skill1CD = CooldownOf(skill1Button);
    skill2CD = CooldownOf(skill2Button);
    skill3CD = CooldownOf(skill3Button);
}

void PlayerSkill::SpawnAt(const std::string& prefab,
                          const engine::Ref<engine::SceneObject>& point) {
    // The point is read at the moment of the call, so delayed damage appears where the points are
    // after the wait. An unset point is skipped and the others still spawn.
    if (engine::SceneObject* at = point.Get())
        SpawnEffect(Engine(), prefab, at->Position(), at->Rotation());
}

void PlayerSkill::SkillOne(bool skillOne) {
    if (!skillOne) return;
    SpawnAt(skillOneEffectPrefab, skillOnePoint);
    PlayOnce(Object(), skillOneMusic1);
    // The call without an argument picks the delayed half. This handler does not wait for it: the
    // cooldown starts now and the damage comes 1.5 seconds later.
    StartSequence(SkillOne());
    // Replayed while cooling, the skill still shows; the cooldown ignores the second click.
    if (SkillCD* cd = skill1CD.Get()) cd->Click(true);
}

engine::Sequence PlayerSkill::SkillOne() {
    co_await engine::Wait(kDamageDelay);
    PlayOnce(Object(), skillOneMusic2);
    // Looping over pointers avoids copying the handles; each point that is set gets its own damage
    // template, up to eight in all.
    for (const auto* point :
         {&point1, &point2, &point3, &point4, &point5, &point6, &point7, &point8})
        SpawnAt(skillOneDamagePrefab, *point);
}

void PlayerSkill::SkillTwo(bool skillTwo) {
    if (!skillTwo) return;
    SpawnAt(skillTwoEffectPrefab, skillTwoPoint);
    PlayOnce(Object(), skillTwoMusic);
    StartSequence(SkillTwo());
    if (SkillCD* cd = skill2CD.Get()) cd->Click(true);
}

engine::Sequence PlayerSkill::SkillTwo() {
    co_await engine::Wait(kDamageDelay);
    for (const auto* point : {&skillTwoPoint1, &skillTwoPoint2, &skillTwoPoint3, &skillTwoPoint4,
                              &skillTwoPoint5, &skillTwoPoint6})
        SpawnAt(skillTwoDamagePrefab, *point);
}

void PlayerSkill::SkillThree(bool skillThree) {
    if (!skillThree) return;
    // No sequence here: all five points spawn within the event itself, before the cooldown starts.
    for (const auto* point : {&skillThreePoint1, &skillThreePoint2, &skillThreePoint3,
                              &skillThreePoint4, &skillThreePoint5})
        SpawnAt(skillThreeEffectPrefab, *point);
    if (SkillCD* cd = skill3CD.Get()) cd->Click(true);
}

void PlayerSkill::SkillOneSound(bool isSound) {
    if (isSound) PlayOnce(Object(), playerSkillOneSound);
}
