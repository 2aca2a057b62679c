/*
 * Runs one emitter, step by step, in world space. Play and Stop switch its state; Simulate does
 * the work: it ages and moves live particles, removes the dead, then decides from the burst and
 * the rate how many Emit should create. The cycle clock, the fractional emission debt and the
 * pending burst carry over between steps, and Play resets them.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace engine {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::OnCreate() {
    // Seeded here and not in Play, so a replay continues the random sequence instead of repeating
    // it.
    rng_.seed(randomSeed);
    if (playOnCreate) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // A non-looping system counts as playing until its last particle dies, so Play during that
        // tail does nothing.
        if (p.playing_) return;
        p.playing_ = true;
        p.cycleTime_ = 0.f;
        p.emitDebt_ = 0.f;
        p.burstDue_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// An inactive effect shows nothing when it comes back.
void ParticleSystem::OnDisable() { Stop(false, true); }

void ParticleSystem::OnTick() { Simulate(Time::deltaTime()); }

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const Vector3 origin = transform().position();
    const Quaternion facing = transform().rotation();
    // At 25 degrees the cosine is about 0.906, so cosTilt falls between 0.906 and 1; 180 degrees
    // gives the full sphere.
    const float maxTilt = Clamp(coneAngle, 0.f, 180.f) * kDeg2Rad;
    // Particles over the cap are dropped, not owed: Simulate has already taken them off emitDebt_.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i) {
        // Uniform over the cone's cap.
        const float cosTilt = 1.f - unit(rng_) * (1.f - std::cos(maxTilt));
        const float sinTilt = std::sqrt(std::max(0.f, 1.f - cosTilt * cosTilt));
        const float turn = unit(rng_) * 2.f * 3.14159265f;
        const Vector3 dir = facing * Vector3{sinTilt * std::cos(turn), sinTilt * std::sin(turn), cosTilt};
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        // The modulo keeps the index in range should rounding bring the product up to size().
        p.color = randomColors.empty() ? startColor : randomColors[static_cast<size_t>(unit(rng_) * randomColors.size()) % randomColors.size()];
        p.startAlpha = p.color.a;
        p.size = startSize;
        p.startLifetime = p.remainingLifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.f || std::isnan(dt)) return;
    const Vector3 gravity{0.f, -9.81f * gravityModifier, 0.f};
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        if (fadeOut) p.color.a = p.startAlpha * Clamp01(p.remainingLifetime / p.startLifetime);
    }
    // Removed before emission, so the dead free room under maxParticles and newborn particles
    // first move on the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.f; });
    if (!playing_) return;

    if (burstDue_) {
        Emit(burstCount);
        burstDue_ = false;
    }
    const float cycle = std::max(duration, 1e-3f);
    float emitTime = dt;
    // A last step that overruns emits only for the part inside the cycle: at 4.9 of 5 seconds, a
    // dt of 0.3 counts as 0.1.
    if (!loop) emitTime = std::max(0.f, std::min(cycleTime_ + dt, cycle) - cycleTime_);
    emitDebt_ += std::max(emissionRate, 0.f) * emitTime;
    // The fraction is carried over: 10 per second at 0.016 s adds 0.16 a step, so the seventh step
    // emits one and keeps about 0.12.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    cycleTime_ += dt;
    if (loop) {
        // One long step can cross several cycles: from 0, with a duration of 1, a dt of 2.5 gives
        // two more bursts and leaves 0.5.
        while (cycleTime_ >= cycle) {
            cycleTime_ -= cycle;
            if (burstCount > 0) Emit(burstCount);
        }
    } else if (cycleTime_ >= cycle && particles_.empty()) {
        playing_ = false;
    }
}

}  // namespace engine
