/*
 * Hands out effect instances by template name, reusing those given back before building new ones.
 * Spawn tags each object it builds with the index of its template's entry, and Release reads that
 * tag to file the object under the same entry.
 */
#include "engine/core/EffectPool.h"

namespace engine {

const ClassInfo& PooledEffect::Class() {
    static const ClassInfo info = ClassInfo("PooledEffect");
    return info;
}

SceneObject* EffectPool::Spawn(const std::string& prefab, const glm::vec3& at,
                               const glm::quat& rotation) {
    if (prefab.empty()) return nullptr;
    size_t kind = 0;
    while (kind < kinds_.size() && kinds_[kind].prefab != prefab) ++kind;
    if (kind == kinds_.size()) kinds_.push_back({prefab, {}});
    auto& idle = kinds_[kind].idle;
    // Effects of a scene since unloaded have gone with it.
    while (!idle.empty()) {
        SceneObject* effect = idle.back().Get();
        idle.pop_back();
        if (!effect) continue;
        // Placed before it is switched on, so hooks run by the activation find it in its new
        // place.
        effect->SetPosition(at);
        effect->SetRotation(rotation);
        effect->SetActive(true);
        return effect;
    }
    SceneObject* effect = runtime_.Spawn(prefab, at, rotation);
    // The index stays right because entries are only appended.
    if (effect) effect->Add<PooledEffect>().kind = kind;
    return effect;
}

bool EffectPool::Release(SceneObject& effect) {
    const PooledEffect* mark = effect.Get<PooledEffect>();
    if (!mark || mark->kind >= kinds_.size()) return false;
    effect.SetActive(false);
    kinds_[mark->kind].idle.emplace_back(&effect);
    return true;
}

}  // namespace engine
