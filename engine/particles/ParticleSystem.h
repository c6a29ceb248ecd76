// A CPU-simulated particle emitter. It steps itself once per frame after the
// game's late updates, on the game clock or, with main.useUnscaledTime, on the
// real clock (so snowfall keeps falling in a paused menu). simulate() steps it
// by hand for tools and tests.
//
// Each step first ages and moves the live particles (dead ones leave), then
// emits: rateOverTime per second and rateOverDistance per unit moved, the
// fractions carried to the next step. Emission runs while playing, for
// `duration` seconds per cycle, endlessly when looping. A stopped system's
// particles live out their lives.
//
// Particles only feed the picture and the sound. Where nothing draws them
// (headless runs), setDrawn(false) makes the frame step keep each system's
// clock and play state alone and hold no particles; simulate() and emit()
// by hand still work in full.
//
// Randomness comes from the system's own generator, never the game's: with
// autoRandomSeed each play() draws a new pattern derived from the game seed;
// without it every play() replays randomSeed's pattern.
#pragma once

#include "engine/core/BillboardSource.h"
#include "engine/core/Component.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleModules.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace frost {

class ParticleForceField;

class ParticleSystem : public Component, public BillboardSource {
  public:
    static constexpr int kExecutionOrder = 1000;
    static constexpr float kGravity = 9.81f;

    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    // Overrides for emit(); positions and velocities in world space.
    struct EmitParams {
        std::optional<Vec3> position;
        std::optional<Vec3> velocity;
        std::optional<Color> startColor;
        std::optional<float> startSize;
        std::optional<float> startLifetime;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    NoiseModule noise;
    CollisionModule collision;
    ColorOverLifetimeModule colorOverLifetime;
    ExternalForcesModule externalForces;
    bool autoRandomSeed = true;
    uint32_t randomSeed = 0;

    void play();
    void stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void clear();
    bool isPlaying() const { return playing_; }
    // Playing and inside the emission window of its cycle.
    bool isEmitting() const;
    bool isAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }  // seconds into the current cycle

    // Adds up to `count` particles now (fewer when maxParticles is reached),
    // playing or not.
    void emit(int count);
    void emit(const EmitParams& params, int count);
    void simulate(float dt);

    // Whether anything draws particles, for every system of the process.
    static void setDrawn(bool drawn) { drawn_ = drawn; }
    static bool drawn() { return drawn_; }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    int billboardCount() const override { return particleCount(); }
    void appendBillboards(std::vector<Billboard>& out) const override;
    // Simulation space to world, and back.
    Vec3 toWorld(Vec3 point) const;
    Vec3 fromWorld(Vec3 point) const;

    void reflect(Fields& f) override;
    void onEnable() override;
    void lateUpdate() override;

  private:
    void seed();
    void advanceUndrawn(float dt);
    void emitOne(const EmitParams* params);
    Vec3 worldToSimulationDirection(Vec3 direction) const;
    std::vector<const ParticleForceField*> fieldsInReach() const;

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool seeded_ = false;
    bool playing_ = false;
    float time_ = 0.0f;
    float elapsed_ = 0.0f;  // all simulated time, for the noise
    float emitDebt_ = 0.0f;
    Vec3 lastPosition_{0.0f};
    bool lastPositionStale_ = false;  // undrawn steps did not follow the object
    static inline bool drawn_ = true;
};

}  // namespace frost
