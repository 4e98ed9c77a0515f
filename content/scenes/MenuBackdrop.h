#pragma once
#include <glm/vec4.hpp>
#include <span>

#include "content/scenes/Props.h"
#include "engine/core/Scene.h"

namespace content {

// The dusk the front end's courtyards stand in: their cameras' clear colour, the sky's horizon.
inline constexpr glm::vec4 kDusk{0.42f, 0.3f, 0.32f, 1.f};

// A grassy ground `groundY` high under `props`: the place a front-end screen stands in.
void AddCourtyard(engine::Scene& scene, std::span<const Prop> props, float groundY = 0.f);

// Behind the main menu: the player's character standing idle in an evening courtyard, filmed
// from low to one side so the menu's column of buttons stays clear of him. Without its tables
// (the character screen reports them) the menu keeps its plain backdrop.
void AddMenuBackdrop(engine::Scene& scene);

}  // namespace content
