/*
 * Turns the character and skin tables into what is drawn: a material shared by hero name, textures
 * in the table's colours, and a body. BuildCharacterLook translates a HeroEntry into a BodyStyle
 * and leaves the building to BuildBody. The textures are only returned here; putting one on the
 * material is up to the caller.
 */
#include "content/scenes/CharacterLook.h"

#include "content/scenes/CharacterBody.h"
#include "content/scenes/GamePlayParts.h"

namespace content {
namespace {

using gameplay::Opaque;

// Each character wears something of its own, so the seven tell apart at a glance.
BodyStyle::Head HeadOf(int index) {
    using H = BodyStyle::Head;
    // The order follows the character's index, which must not be negative; 7 wraps round to Band.
    constexpr H heads[] = {H::Band,   H::StrawHat, H::Topknot, H::Hood,
                           H::Flower, H::Helmet,   H::Horns};
    return heads[index % 7];
}

}  // namespace

engine::MaterialPtr CharacterMaterial(engine::Runtime& runtime, const HeroEntry& hero) {
    engine::MaterialPtr m = runtime.GetService<engine::MaterialLibrary>().Get(hero.name);
    return m;
}

engine::TexturePtr DefaultTexture(const HeroEntry& hero) {
    auto t = std::make_shared<engine::Texture>();
    t->name = hero.name + "_Default";
    t->color = Opaque(hero.body);
    t->accent = Opaque(hero.trim);
    return t;
}

engine::TexturePtr SkinTexture(const SkinEntry& skin) {
    auto t = std::make_shared<engine::Texture>();
    t->name = skin.texture;
    t->color = Opaque(skin.color);
    t->accent = Opaque(skin.accent);
    t->pattern = skin.pattern;
    t->ink = Opaque(skin.ink);
    return t;
}

engine::SceneObject& BuildCharacterLook(engine::SceneObject& hero, const HeroEntry& h, int index,
                                        const engine::MaterialPtr& m,
                                        std::shared_ptr<const engine::PoseSet> poses) {
    BodyStyle style;
    style.height = h.height;
    // Breadth follows height in a straight line, without clamping: 1.65 m gives 0.85 and 2 m gives
    // 1.
    style.build = 0.85f + 0.15f * (h.height - 1.65f) / 0.35f;
    style.cloth = Opaque(h.body);
    style.trim = Opaque(h.trim);
    style.blade = Opaque(h.blade);
    style.material = m;
    style.head = HeadOf(index);
    style.armour = index == 5 || index == 6;
    const Body body = BuildBody(hero, style, std::move(poses));
    // Relies on the style keeping its default Katana: with no weapon the blade would be null.
    return *body.blade;
}

}  // namespace content
