/*
 * Turns the boss toward the hero and drives four animator flags from the distance between them.
 * The handles are looked up once, at creation, and tested at each use, since what they point to
 * may be gone. While the hero stands, one flag is set and the other three are cleared; once he is
 * down, all four are cleared.
 */
#include "game/enemies/BossAI.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "game/enemies/BossHealth.h"
#include "game/state/Tags.h"

const engine::ClassInfo& BossAI::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("BossAI");
    return info;
}

void BossAI::OnCreate() {
    boss = Object().Get<engine::Animator>();
    player = Engine().FindByTag(Tags::player);
    if (engine::SceneObject* hero = player.Get()) ph = hero->Get<HeroHealth>();
    bh = Object().Get<BossHealth>();
}

void BossAI::OnFrame() {
    engine::SceneObject* hero = player.Get();
    if (!hero) return;
    engine::SceneObject& self = Object();
    const float d = glm::distance(hero->Position(), self.Position());
    // A boss with no health left keeps the facing it had.
    if (BossHealth* health = bh.Get(); health && health->bossRealHealth > 0.f)
        self.LookAt(hero->Position(), glm::vec3(0.f, 1.f, 0.f));
    if (const HeroHealth* health = ph.Get(); health && health->Down()) {
        Set(skill1_, false);
        Set(skill2_, false);
        Set(skill3_, false);
        Set(walk_, false);
        return;
    }
    // A distance exactly on a limit belongs to the nearer band: 5 gives Skill1, 2.5 gives Skill2
    // and 0.5 gives Skill3.
    if (d > kRingDistance) {
        Set(walk_, true);
        Set(skill1_, false);
        Set(skill2_, false);
        Set(skill3_, false);
    } else if (d > kSlashDistance) {
        Set(walk_, false);
        Set(skill1_, true);
        Set(skill2_, false);
        Set(skill3_, false);
    } else if (d > kBlowDistance) {
        Set(walk_, false);
        Set(skill2_, true);
        Set(skill3_, false);
        Set(skill1_, false);
    } else {
        Set(walk_, false);
        Set(skill3_, true);
        Set(skill2_, false);
        Set(skill1_, false);
    }
}

void BossAI::Set(const engine::ParameterId& parameter, bool value) {
    if (engine::Animator* a = boss.Get()) a->SetBool(parameter, value);
}
