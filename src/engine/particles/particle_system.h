#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

struct Particle {
    Vector3 position;  // world space
    Vector3 velocity;
    Color color;
    float startAlpha = 1.f;  // the colour's alpha at birth, which fading scales down
    float size = 1.f;
    float startLifetime = 1.f;
    float remainingLifetime = 1.f;
};

// A simple emitter on the scaled engine clock: particles leave the object's position in a cone
// around its forward (+z), fall with gravity and fade out over their life. A renderer draws
// particles() as they are.
class ParticleSystem : public Component {
public:
    float duration = 5.f;
    bool loop = true;
    bool playOnCreate = true;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::white();
    std::vector<Color> randomColors;  // when set, each particle takes one of these
    float gravityModifier = 0.f;      // times 9.81 down
    float coneAngle = 25.f;           // degrees from forward
    float emissionRate = 10.f;        // particles per second while emitting
    int burstCount = 0;               // emitted at once on every start of a cycle
    int maxParticles = 1000;
    bool fadeOut = true;
    std::uint32_t randomSeed = 1;

    // Restarts a stopped system; with children, every system below plays too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless cleared.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || cycleTime_ < duration); }
    bool isAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by dt seconds (the tick does it with the scaled delta).
    void Simulate(float dt);

    void OnCreate() override;
    void OnTick() override;
    void OnDisable() override;

private:
    void Emit(int count);
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.f;
    float emitDebt_ = 0.f;
    bool burstDue_ = false;
    std::mt19937 rng_{1};
};

}  // namespace engine
