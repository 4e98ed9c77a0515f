/*
 * Once in each animation phase, while posing is on, poses the live rigs at the current game time,
 * then lets live emitters add to one shared particle pool and moves what is in it. Particles carry
 * copies of their emitter's settings, so they need nothing from it afterwards. Separately, it
 * picks the camera to draw with.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Rig.h"
#include "engine/render/Visual.h"

namespace engine {

RenderWorld::RenderWorld(Runtime& runtime) : runtime_(runtime) {
    // After the animators of this frame have advanced, and before the weapon trails record
    // (in the late phase) where the posed blades are.
    runtime.GetService<Animation>();
    runtime.AddSystem(Phase::Animation, [this] {
        PoseRigs();
        MoveParticles();
    });
    // Room for the full pool at once; Emit stops at that size, so adding never reallocates.
    particles_.reserve(kMaxParticles);
}

void RenderWorld::Emit(const ParticleEmitter& e, int count) {
    const SceneObject& o = e.Object();
    const glm::vec3 from = o.Position();
    const glm::vec3 up = o.Up();
    // The plane of the circle they start on.
    const glm::vec3 across = o.Right(), along = o.Forward();
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    std::uniform_real_distribution<float> turn(0.f, glm::two_pi<float>());
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        glm::vec3 d{unit(random_), unit(random_), unit(random_)};
        // Too short to normalise reliably, so the up axis stands in.
        if (glm::dot(d, d) < 1e-4f) d = up;
        const glm::vec3 dir =
            glm::normalize(glm::mix(up, glm::normalize(d), std::clamp(e.spread, 0.f, 1.f)));
        Particle p;
        p.position = from;
        if (e.radius > 0.f) {
            const float a = turn(random_);
            p.position += e.radius * (std::cos(a) * across + std::sin(a) * along);
        }
        // The draw is mapped from -1..1 to 0..1, so speeds run from 0.6 to 1 times the set one;
        // lifetimes below vary from 0.7 to 1 likewise.
        p.velocity = dir * e.speed * (0.6f + 0.4f * (unit(random_) * 0.5f + 0.5f));
        p.lifetime = std::max(e.lifetime * (0.7f + 0.3f * (unit(random_) * 0.5f + 0.5f)), 1e-3f);
        p.gravity = e.gravity;
        p.size = e.size;
        p.endSize = e.endSize;
        p.color = e.color;
        p.endColor = e.endColor;
        p.swirl = e.swirl;
        p.glow = e.glow;
        p.pivot = from;
        p.axis = up;
        particles_.push_back(p);
    }
}

void RenderWorld::MoveParticles() {
    if (!posing_) return;
    const float dt = runtime_.Time().deltaTime;
    emitters_.ForEachLive([&](ParticleEmitter& e) {
        if (e.burstDue_) {
            e.burstDue_ = false;
            Emit(e, e.burst);
        }
        if (e.asked_ > 0) {
            Emit(e, e.asked_);
            e.asked_ = 0;
        }
        // Whole particles are thrown and the fraction carried over: 30 a second at steps of 1/60
        // owes 0.5, then 1, so one leaves every second step. What a full pool turns away is not
        // owed again.
        if (e.rate > 0.f && dt > 0.f) {
            e.owed_ += e.rate * dt;
            const int n = int(e.owed_);
            e.owed_ -= float(n);
            Emit(e, n);
        }
    });
    // With game time standing still, bursts and requests above are still thrown, but nothing ages
    // or moves.
    if (dt <= 0.f) return;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {  // the last one takes its place: order does not matter
            p = particles_.back();
            particles_.pop_back();
            // `i` stays put, so the particle moved into this slot gets its own step.
            continue;
        }
        p.velocity.y -= p.gravity * dt;
        p.position += p.velocity * dt;
        if (p.swirl != 0.f) {  // the path it would take, turned with the whirl
            const glm::quat q = glm::angleAxis(p.swirl * dt, p.axis);
            p.position = p.pivot + q * (p.position - p.pivot);
            // Turned by the same angle, so its heading relative to the pivot is kept.
            p.velocity = q * p.velocity;
        }
        if (p.position.y < 0.02f) {  // they skid on the ground rather than sink into it
            p.position.y = 0.02f;
            // A fall at 2 m/s comes back up at 0.6, and sideways speed halves at each touch.
            p.velocity *= glm::vec3(0.5f, -0.3f, 0.5f);
        }
        ++i;
    }
}

void RenderWorld::PoseRigs() {
    if (!posing_) return;
    const double now = runtime_.Time().gameTime;
    rigs_.ForEachLive([now](Rig& rig) { rig.Pose(now); });
}

Camera* RenderWorld::MainCamera() {
    Camera* best = nullptr;
    cameras_.ForEachLive([&](Camera& camera) {
        // Strictly greater, so among equals the first visited stays.
        if (!best || camera.priority > best->priority) best = &camera;
    });
    return best;
}

}  // namespace engine
