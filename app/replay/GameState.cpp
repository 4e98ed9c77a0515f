#include "app/replay/GameState.h"

#include <bit>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "game/level/TheHero.h"
#include "game/state/Tags.h"

namespace replay {
namespace {

class Hasher {
  public:
    template <class T>
    void Raw(const T& value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        hash_ = Fnv(std::string_view(bytes, sizeof(T)), hash_);
    }
    void Text(std::string_view s) {
        Raw(s.size());
        hash_ = Fnv(s, hash_);
    }
    void Vec(const glm::vec3& v) {
        Raw(v.x);
        Raw(v.y);
        Raw(v.z);
    }
    void Quat(const glm::quat& q) {
        Raw(q.w);
        Raw(q.x);
        Raw(q.y);
        Raw(q.z);
    }
    void Value(const engine::Value& v) {
        Raw(uint8_t(v.index()));
        std::visit(
            [this](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, std::string>)
                    Text(x);
                else if constexpr (!std::is_same_v<X, std::monostate>)
                    Raw(x);
            },
            v);
    }
    // Where it stands and what its components publish.
    void Object(const engine::SceneObject& o) {
        Text(o.name);
        Raw(o.ActiveInHierarchy());
        Vec(o.Position());
        Quat(o.Rotation());
        for (const auto& c : o.Components())
            for (const engine::FieldInfo& f : c->Info().Fields()) Value(f.read(*c));
    }
    uint64_t Done() const { return hash_; }

  private:
    uint64_t hash_ = kFnvStart;
};

}  // namespace

StateHash HashState(engine::Runtime& runtime) {
    StateHash state;
    {
        Hasher h;
        if (const engine::Scene* scene = runtime.ActiveScene()) {
            h.Text(scene->Name());
            // Roots only: a drawn rig poses its bones, and the window draws while headless
            // runs do not.
            for (const auto& root : scene->Roots()) {
                h.Text(root->name);
                h.Raw(root->ActiveInHierarchy());
                h.Vec(root->Position());
            }
        }
        state.scene = h.Done();
    }
    {
        Hasher h;
        if (const engine::SceneObject* hero = TheHero(runtime)) h.Object(*hero);
        state.hero = h.Done();
    }
    {
        Hasher h;
        for (const engine::SceneObject* enemy : runtime.FindAllByTag(Tags::enemy)) h.Object(*enemy);
        state.enemies = h.Done();
    }
    {
        Hasher h;
        if (const engine::Store* store = runtime.FindService<engine::Store>())
            for (const auto& [key, value] : store->Contents()) {
                h.Text(key);
                h.Raw(uint8_t(value.index()));
                std::visit(
                    [&h](const auto& x) {
                        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                            h.Text(x);
                        else
                            h.Raw(x);
                    },
                    value);
            }
        state.store = h.Done();
    }
    return state;
}

std::string Differences(const StateHash& recorded, const StateHash& replayed) {
    std::string out;
    const auto add = [&out](bool differs, const char* part) {
        if (!differs) return;
        if (!out.empty()) out += ", ";
        out += part;
    };
    add(recorded.scene != replayed.scene, "scene");
    add(recorded.hero != replayed.hero, "hero");
    add(recorded.enemies != replayed.enemies, "enemies");
    add(recorded.store != replayed.store, "store");
    return out;
}

}  // namespace replay
