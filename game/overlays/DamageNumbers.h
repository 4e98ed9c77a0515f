#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscribers.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"

// Numbers that float up from a struck enemy and fade: each blow's damage, drawn where it
// landed and following the body as the camera moves. In a crowd the newest stays on its blow
// and pushes the older ones it would cover up above it, so each reads; one pushed up into the
// HUD along the top goes early. The store's "DamageNumbers" (default 1) turns them off with 0.
// Labels are kept and reused: a long fight makes no new objects.
class DamageNumbers : public engine::Component {
  public:
    static constexpr float kLife = 0.9f;  // seconds a number shows
    static constexpr float kRise = 70.f;  // UI pixels it climbs over its life
    int fontSize = 32;
    float topClear = 100.f;  // UI pixels under the screen's top, the HUD's: no stack rises in

    ENGINE_CLASS_INFO();

    static bool Shown(engine::Runtime& runtime);
    // Numbers on screen now.
    int Showing() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

  private:
    struct Number {
        engine::Ref<ui::Label> label;
        engine::Ref<ui::Label> shadow;  // dark, under it, so it reads on any ground
        glm::vec3 where{0.f};
        float age = 0.f;
        float drift = 0.f;            // sideways, UI pixels: quick blows do not stack on one spot
        int blow = 0;                 // which blow it shows: the later, the newer
        std::optional<glm::vec2> at;  // where it floats on the UI screen before stacking
    };
    void Struck(glm::vec3 where, float amount);
    void Place(Number& number);
    void Stack();

    std::vector<Number> numbers_;
    // Stack's working lists, kept so that a frame allocates nothing.
    std::vector<Number*> shown_;
    std::vector<ui::Rect> placed_;
    engine::SubscriptionId subscription_ = 0;
    int blows_ = 0;
};
