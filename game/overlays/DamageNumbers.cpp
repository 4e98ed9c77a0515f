/*
 * Turns each blow reported by EnemyStrikes into a floating label. Struck takes an idle label or
 * builds one, stamps it with the blow and runs Place and Stack at once, so it has its position
 * before the next OnFrame. OnFrame ages the active numbers, places them and then stacks them
 * together. Place works out where a number would float alone and sets its alpha and font size;
 * Stack reads those results to write the final offsets, so Place has to run first. An inactive
 * label object marks its entry as free.
 */
#include "game/overlays/DamageNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/store/Store.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiScreen.h"
#include "game/state/EnemyStrikes.h"
#include "game/state/StoreKeys.h"

const engine::ClassInfo& DamageNumbers::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("DamageNumbers")
                                              .Field("fontSize", &DamageNumbers::fontSize)
                                              .Field("topClear", &DamageNumbers::topClear);
    return info;
}

// An unset key counts as on, and so does any value but 0. Only Struck asks, so numbers already up
// when the setting is turned off still finish their flight.
bool DamageNumbers::Shown(engine::Runtime& runtime) {
    return engine::Store::Of(runtime).GetInt(StoreKeys::DamageNumbers, 1) != 0;
}

int DamageNumbers::Showing() const {
    return int(std::count_if(numbers_.begin(), numbers_.end(), [](const Number& n) {
        const ui::Label* label = n.label.Get();
        return label && label->Object().ActiveSelf();
    }));
}

void DamageNumbers::OnActivate() {
    subscription_ = Engine().GetService<EnemyStrikes>().Struck().Add(
        [this](glm::vec3 where, float amount) { Struck(where, amount); });
}

// The service is looked up with a null check here, so deactivating also works once EnemyStrikes is
// no longer to be found.
void DamageNumbers::OnDeactivate() {
    if (auto* strikes = Engine().FindService<EnemyStrikes>())
        strikes->Struck().Remove(subscription_);
    subscription_ = 0;
}

void DamageNumbers::Struck(glm::vec3 where, float amount) {
    if (!Shown(Engine())) return;
    // An entry is free when its label still exists but is inactive; one whose label is gone is
    // passed over, never reused.
    auto free = std::find_if(numbers_.begin(), numbers_.end(), [](const Number& n) {
        const ui::Label* label = n.label.Get();
        return label && !label->Object().ActiveSelf();
    });
    if (free == numbers_.end()) {
        engine::SceneObject& o = Object().AddChild("Number");
        o.layer = Object().layer;
        auto make = [](engine::SceneObject& at, int depth) -> ui::Label& {
            ui::Label& label = at.Add<ui::Label>();
            label.anchor = ui::Anchor::BottomLeft;
            label.size = {160.f, 60.f};
            label.depth = depth;
            return label;
        };
        engine::SceneObject& shadow = o.AddChild("Shadow");
        shadow.layer = o.layer;
        Number added;
        added.label = &make(o, 31);
        added.shadow = &make(shadow, 30);
        numbers_.push_back(std::move(added));
        // push_back may have moved the whole vector, so the iterator is taken afresh. The pointers
        // in shown_ go stale in the same way, but Stack rebuilds that list before using it.
        free = numbers_.end() - 1;
    }
    ui::Label& label = *free->label.Get();
    // Rounded to a whole number, but never below 1: a blow of 0.3 reads "1" and one of 12.5 reads
    // "13".
    label.text = std::to_string(std::max(1L, std::lround(amount)));
    // The heavier blows (skills) stand out in orange.
    label.color =
        amount >= 30.f ? glm::vec4{1.f, 0.5f, 0.1f, 1.f} : glm::vec4{1.f, 0.88f, 0.3f, 1.f};
    if (ui::Label* shadow = free->shadow.Get()) {
        shadow->text = label.text;
        shadow->color = {0.f, 0.f, 0.f, 0.7f};
    }
    free->where = where;
    free->age = 0.f;
    free->blow = blows_;
    // The count steps here, after the line above has taken its value. Blows 0, 1 and 2 drift -22,
    // 0 and 22 pixels, and then the cycle repeats.
    free->drift = float(blows_++ % 3 - 1) * 22.f;
    label.Object().SetActive(true);
    Place(*free);
    Stack();
}

// Rewrites alpha and font size from the age, which also undoes any hiding done by Stack in the
// frame before. With fontSize 32 the pop starts at 40 and is over at t = 0.2, that is 0.18 seconds
// in.
void DamageNumbers::Place(Number& number) {
    ui::Label* label = number.label.Get();
    if (!label) return;
    const float t = std::clamp(number.age / kLife, 0.f, 1.f);
    const engine::Camera* camera = engine::Camera::Main(Engine());
    const auto at =
        camera ? engine::ProjectToScreen(*camera, number.where, ui::UiScreen::Size(Engine()))
               : std::nullopt;
    // Cleared before the early return, because Stack leaves out a number without a position.
    number.at.reset();
    if (!at) {
        label->color.a = 0.f;  // behind the eye: nothing to point at
        if (ui::Label* shadow = number.shadow.Get()) shadow->color.a = 0.f;
        return;
    }
    // Halfway through its life (t = 0.5) a number has already climbed 70 * 0.75 = 52.5 pixels.
    const float rise = kRise * (1.f - (1.f - t) * (1.f - t));  // quick, then slowing
    number.at = *at + glm::vec2(number.drift * t, rise);
    // Opaque for the first 45% of its life, then fading evenly to nothing: at t = 0.725 the alpha
    // is 0.5.
    label->color.a = t < 0.45f ? 1.f : 1.f - (t - 0.45f) / 0.55f;
    // A pop: a quarter larger as it appears, settling to its size.
    label->fontSize =
        int(std::lround(float(fontSize) * (1.f + 0.25f * std::max(0.f, 1.f - t * 5.f))));
    if (ui::Label* shadow = number.shadow.Get()) {
        shadow->color.a = 0.7f * label->color.a;
        shadow->fontSize = label->fontSize;
    }
}

void DamageNumbers::Stack() {
    constexpr float kGap = 2.f;  // UI pixels between two numbers' digits
    shown_.clear();
    for (Number& n : numbers_)
        if (const ui::Label* label = n.label.Get(); label && label->Object().ActiveSelf() && n.at)
            shown_.push_back(&n);
    // Later blows have higher counts, so this puts the newest first and lets it keep its natural
    // place.
    std::sort(shown_.begin(), shown_.end(),
              [](const Number* a, const Number* b) { return a->blow > b->blow; });
    const auto& metrics = Engine().GetService<ui::TextMetrics>();
    const float ceiling = ui::UiScreen::Size(Engine()).y - topClear;
    placed_.clear();
    // Newest first, each where it floats or just above the newer ones it would cover. Only
    // ever up: lifted over one, it may then cover one already passed, so it looks again until
    // it covers none.
    for (Number* n : shown_) {
        ui::Label& label = *n->label.Get();
        const float size = float(label.fontSize);
        // The digits' ink: as wide as the text, four fifths of its size tall.
        ui::Rect box = ui::Rect::Centered(*n->at, {metrics.width(label.text, size), 0.8f * size});
        const float natural = box.min.y;
        // Each lift puts the box just above the one it met: a bottom edge at 110 against a top
        // edge at 126 rises by 18 to 128. Since boxes only go up, one that has been cleared is not
        // met again, and the loop ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (const ui::Rect& other : placed_)
                if (box.min.x < other.max.x && other.min.x < box.max.x &&
                    box.min.y < other.max.y + kGap && other.min.y < box.max.y) {
                    const float up = other.max.y + kGap - box.min.y;
                    box.min.y += up;
                    box.max.y += up;
                    moved = true;
                }
        }
        ui::Label* shadow = n->shadow.Get();
        // Both conditions matter: a number that floats this high by itself stays visible, and only
        // one lifted there is hidden. It is not added to placed_, so it takes no room from older
        // numbers.
        if (box.min.y > natural && box.max.y > ceiling) {
            label.color.a = 0.f;  // pushed up into the HUD: an old number, it goes
            if (shadow) shadow->color.a = 0.f;
            continue;
        }
        placed_.push_back(box);
        label.offset = box.Center() - ui::PlacementInRoot(label.Object());
        if (shadow) shadow->offset = label.offset + glm::vec2(2.f, -2.f);
    }
}

void DamageNumbers::OnFrame() {
    const float dt = Engine().Time().deltaTime;
    for (Number& n : numbers_) {
        ui::Label* label = n.label.Get();
        if (!label || !label->Object().ActiveSelf()) continue;
        n.age += dt;
        if (n.age >= kLife) {
            // Deactivating is what hands the label back to Struck for the next blow.
            label->Object().SetActive(false);
            continue;
        }
        Place(n);
    }
    Stack();
}
