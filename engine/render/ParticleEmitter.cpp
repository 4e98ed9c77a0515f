/*
 * Notes what an emitter owes and signs it in and out of the render world, which makes the
 * particles when it next moves its pool and clears these debts as it goes.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

const ClassInfo& ParticleEmitter::Class() {
    static const ClassInfo info = ClassInfo("ParticleEmitter")
                                      .Field("burst", &ParticleEmitter::burst)
                                      .Field("rate", &ParticleEmitter::rate)
                                      .Field("lifetime", &ParticleEmitter::lifetime)
                                      .Field("speed", &ParticleEmitter::speed)
                                      .Field("radius", &ParticleEmitter::radius)
                                      .Field("swirl", &ParticleEmitter::swirl)
                                      .Field("glow", &ParticleEmitter::glow);
    return info;
}

void ParticleEmitter::Emit(int count) {
    // Requests add up: calls for 5 and 3 before that step throw 8 together.
    if (Engine().GetService<RenderWorld>().Posing()) asked_ += count;
}

void ParticleEmitter::OnActivate() {
    burstDue_ = true;
    // A fraction left over from an earlier time live is dropped, so `rate` counts from nothing
    // again.
    owed_ = 0.f;
    Engine().GetService<RenderWorld>().Emitters().Join(*this);
}

void ParticleEmitter::OnDeactivate() {
    if (auto* world = Engine().FindService<RenderWorld>()) world->Emitters().Leave(*this);
}

}  // namespace engine
