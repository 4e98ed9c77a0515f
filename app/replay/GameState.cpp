#include "app/replay/GameState.h"

#include <bit>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Rig.h"
#include "engine/store/Store.h"
#include "game/level/TheHero.h"
#include "game/state/Tags.h"

namespace replay {
namespace {

class Hasher {
  public:
    // A value of up to eight bytes in one step. Four lanes in turn, so that the multiplies of
    // one value do not wait for those of the last; each step is one-to-one in its lane, so a
    // single value changed always changes the hash.
    template <class T>
    void Raw(const T& value) {
        static_assert(sizeof(T) <= 8);
        uint64_t word = 0;
        std::memcpy(&word, &value, sizeof(T));
        uint64_t& lane = lanes_[next_++ & 3];
        lane = (lane ^ word) * 0x9e3779b97f4a7c15ull;
    }
    // Eight bytes a step: names and store keys are most of what a check reads.
    void Text(std::string_view s) {
        Raw(s.size());
        size_t at = 0;
        for (; at + 8 <= s.size(); at += 8) {
            uint64_t word;
            std::memcpy(&word, s.data() + at, 8);
            Raw(word);
        }
        if (at == s.size()) return;
        uint64_t tail = 0;
        std::memcpy(&tail, s.data() + at, s.size() - at);
        Raw(tail);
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
    // Numbers straight from the member, without making a Value of them: the check runs every
    // second of every recorded game.
    void Field(const engine::FieldInfo& f, const engine::Component& c) {
        if (const float* x = f.kind == engine::ArgKind::Float ? f.Address<float>(c) : nullptr)
            Raw(*x);
        else if (const int* i = f.kind == engine::ArgKind::Int ? f.Address<int>(c) : nullptr)
            Raw(*i);
        else if (const bool* b = f.kind == engine::ArgKind::Bool ? f.Address<bool>(c) : nullptr)
            Raw(*b);
        else
            Value(f.read(c));
    }
    // Where it stands and what its components publish.
    void Object(const engine::SceneObject& o) {
        Text(o.name);
        Raw(o.ActiveInHierarchy());
        Vec(o.Position());
        Quat(o.Rotation());
        for (const auto& c : o.Components())
            for (const engine::FieldInfo& f : c->Info().Fields()) Field(f, *c);
    }
    uint64_t Done() const {
        uint64_t hash = next_;
        for (const uint64_t lane : lanes_) hash = Mix(hash ^ lane);
        return hash;
    }

  private:
    // The finaliser of splitmix64: one-to-one, every bit reaching every other.
    static uint64_t Mix(uint64_t x) {
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        return x ^ (x >> 31);
    }
    uint64_t lanes_[4] = {1, 2, 3, 4};
    uint64_t next_ = 0;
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
    // Every enemy, and the boss, is a character with a rig: the live rigs are a short list,
    // where a walk of the tree for the tag visits every object of the level.
    {
        Hasher h;
        if (engine::RenderWorld* world = runtime.FindService<engine::RenderWorld>()) {
            const engine::Roster<engine::Rig>& rigs = world->Rigs();
            rigs.ForEach([&h](const engine::Rig& rig) {
                const engine::SceneObject& o = rig.Object();
                if (o.tag == Tags::enemy || o.tag == Tags::boss) h.Object(o);
            });
        }
        state.enemies = h.Done();
    }
    // Each entry hashed alone and the hashes summed: the same whatever order the store keeps
    // them in, and no copy of the store to sort.
    if (const engine::Store* store = runtime.FindService<engine::Store>())
        store->ForEach([&state](std::string_view key, const engine::StoreValue& value) {
            Hasher h;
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
            state.store += h.Done();
        });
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
