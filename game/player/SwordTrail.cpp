/*
 * Ties the sword's trail, hit point and sounds to the slash animations. OnCreate looks up the
 * blade and its trail; after that each slash's Start event goes through OpenWindow, which switches
 * trail and hit point on, and its End event through CloseWindow, which switches both off. All
 * three slashes share one hit point, so the weight of its blow is whatever the latest opening set.
 */
#include "game/player/SwordTrail.h"

#include <functional>

#include "engine/core/Runtime.h"
#include "game/player/AttackBossCol.h"
#include "game/player/AttackCol.h"
#include "game/player/HeroSound.h"
#include "game/player/SpawnEffect.h"
#include "game/state/Tags.h"

const engine::ClassInfo& SwordTrail::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("SwordTrail")
            .Op("SlashOneWeaponTrailStart", &SwordTrail::SlashOneWeaponTrailStart)
            .Op("SlashOneWeaponTrailEnd", &SwordTrail::SlashOneWeaponTrailEnd)
            .Op("SlashTwoWeaponTrailStart", &SwordTrail::SlashTwoWeaponTrailStart)
            .Op("SlashTwoWeaponTrailEnd", &SwordTrail::SlashTwoWeaponTrailEnd)
            .Op("SlashThreeWeaponTrailStart", &SwordTrail::SlashThreeWeaponTrailStart)
            .Op("SlashThreeWeaponTrailEnd", &SwordTrail::SlashThreeWeaponTrailEnd)
            .Op("SlashThreeEffect", &SwordTrail::SlashThreeEffect)
            .Op("PlayerDeadSound", &SwordTrail::PlayerDeadSound);
    return info;
}
namespace {
// Depth-first, this object first.
engine::SceneObject* FindTagged(engine::SceneObject& object, std::string_view tag) {
    // A tagged object that is inactive is passed over and the search goes on.
    if (object.tag == tag && object.ActiveInHierarchy()) return &object;
    for (const auto& child : object.Children())
        if (engine::SceneObject* found = FindTagged(*child, tag)) return found;
    return nullptr;
}
}  // namespace

void SwordTrail::OnCreate() {
    // The hero's own sword first: every hero carries one, and only the chosen hero is active,
    // but an enemy's blade tagged the same must never be taken.
    engine::SceneObject* blade = FindTagged(Object(), Tags::sword);
    if (!blade) blade = Engine().FindByTag(Tags::sword);
    sword = blade;
    // With no blade found, weaponTrail is left as it was; a null trail is skipped when windows
    // open and close.
    if (blade) weaponTrail = blade->GetInChildren<engine::WeaponTrail>();
}

void SwordTrail::OpenWindow(const engine::ClipPtr& swing, Blow blow) {
    if (engine::WeaponTrail* trail = weaponTrail.Get()) trail->SetEmitting(true);
    if (engine::SceneObject* point = hitPoint.Get()) {
        // The weight is set before the hit point goes active, so a light slash after a heavy one
        // does not begin with Blow::Heavy. Either strike component may be missing.
        if (auto* strike = point->Get<AttackCol>()) strike->blow = blow;
        if (auto* strike = point->Get<AttackBossCol>()) strike->blow = blow;
        point->SetActive(true);
    }
    PlayOnce(Object(), swing);
}

void SwordTrail::CloseWindow() {
    if (engine::WeaponTrail* trail = weaponTrail.Get()) trail->SetEmitting(false);
    if (engine::SceneObject* point = hitPoint.Get()) point->SetActive(false);
}

void SwordTrail::SlashOneWeaponTrailStart(bool isShow) {
    if (isShow) OpenWindow(swordHit1, Blow::Light);
}
void SwordTrail::SlashOneWeaponTrailEnd(bool isShow) {
    if (isShow) CloseWindow();
}
void SwordTrail::SlashTwoWeaponTrailStart(bool isShow) {
    if (isShow) OpenWindow(swordHit2, Blow::Light);
}
void SwordTrail::SlashTwoWeaponTrailEnd(bool isShow) {
    if (isShow) CloseWindow();
}
void SwordTrail::SlashThreeWeaponTrailStart(bool isShow) {
    // The one heavy blow of the three; the first two slashes are light.
    if (isShow) OpenWindow(jiaoHanSheng, Blow::Heavy);
}
void SwordTrail::SlashThreeWeaponTrailEnd(bool isShow) {
    if (isShow) CloseWindow();
}

void SwordTrail::SlashThreeEffect(bool isShow) {
    if (!isShow) return;
    // Only the visual needs the point: with slashThreePoint unset the sound is still played.
    if (engine::SceneObject* point = slashThreePoint.Get())
        SpawnEffect(Engine(), slashThreeEffectPrefab, point->Position(), point->Rotation());
    PlayOnce(Object(), earthHitMusic);
}

void SwordTrail::PlayerDeadSound(bool isDead) {
    if (isDead) PlayOnce(Object(), playerDeadSound);
}
