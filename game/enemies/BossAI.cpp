#include "game/enemies/BossAI.h"

#include <glm/geometric.hpp>
#include <variant>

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
    if (engine::SceneObject* hero = player.Get()) ph = hero->FindComponent("PlayerHealth");
    bh = Object().Get<BossHealth>();
}

void BossAI::OnFrame() {
    engine::SceneObject* hero = player.Get();
    if (!hero) return;
    engine::SceneObject& self = Object();
    const float d = glm::distance(hero->Position(), self.Position());
    if (BossHealth* health = bh.Get(); health && health->bossRealHealth > 0.f)
        self.LookAt(hero->Position(), glm::vec3(0.f, 1.f, 0.f));
    if (HeroDown()) {
        Set("Skill1", false);
        Set("Skill2", false);
        Set("Skill3", false);
        Set("Walk", false);
        return;
    }
    if (d > kRingDistance) {
        Set("Walk", true);
        Set("Skill1", false);
        Set("Skill2", false);
        Set("Skill3", false);
    } else if (d > kSlashDistance) {
        Set("Walk", false);
        Set("Skill1", true);
        Set("Skill2", false);
        Set("Skill3", false);
    } else if (d > kBlowDistance) {
        Set("Walk", false);
        Set("Skill2", true);
        Set("Skill3", false);
        Set("Skill1", false);
    } else {
        Set("Walk", false);
        Set("Skill3", true);
        Set("Skill2", false);
        Set("Skill1", false);
    }
}

void BossAI::Set(const char* parameter, bool value) {
    if (engine::Animator* a = boss.Get()) a->SetBool(parameter, value);
}

bool BossAI::HeroDown() const {
    const engine::Component* health = ph.Get();
    if (!health) return false;
    const engine::FieldInfo* field = health->Info().FindField("realHealth");
    if (!field) return false;
    const engine::Value value = field->read(*health);
    const float* f = std::get_if<float>(&value);
    return f && *f <= 0.f;
}
