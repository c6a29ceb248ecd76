/*
 * Runs the particle simulation: each frame lateUpdate() picks a clock and hands the time step to
 * simulate(), or to advanceUndrawn() when nothing is drawn. Both the step and emit() create
 * particles through emitOne(), which draws from rng_, so play() and emit() make sure it is seeded
 * first. Positions and velocities are stored in simulation space; whatever meets world data, such
 * as force fields, overrides and billboards, is converted with the object's position and rotation
 * but not its scale.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Perlin.h"
#include "engine/particles/ParticleForceField.h"

#include <algorithm>

namespace frost {

void ParticleSystem::seed() {
    uint32_t s = randomSeed;
    if (autoRandomSeed) {
        // Derived from the game seed without drawing from the game's stream,
        // so adding an effect never changes what the game rolls.
        static uint64_t serial = 0;
        // The serial grows with each automatic seeding, so systems started under the same game
        // seed get different inputs here. The shifts and multiplications then spread that
        // difference into the low 32 bits that are kept.
        uint64_t x = Random::currentSeed() ^ (0x9e3779b97f4a7c15ull * ++serial);
        x ^= x >> 31;
        x *= 0xbf58476d1ce4e5b9ull;
        x ^= x >> 29;
        s = static_cast<uint32_t>(x);
    }
    rng_.seed(s);
    seeded_ = true;
}

// Does nothing while already playing, so a repeated call neither restarts the cycle nor reseeds.
// Particles still alive from an earlier run are kept.
void ParticleSystem::play() {
    if (playing_) return;
    seed();
    playing_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    // Distance emission measures from here, so movement made while stopped emits nothing.
    lastPosition_ = object().position();
    lastPositionStale_ = false;
}

void ParticleSystem::stop(StopBehavior behavior) {
    playing_ = false;
    emitDebt_ = 0.0f;
    if (behavior == StopBehavior::StopEmittingAndClear) clear();
}

void ParticleSystem::clear() {
    particles_.clear();
}

bool ParticleSystem::isEmitting() const {
    // A non-looping system can be playing but no longer emitting, while its last particles live
    // out their time.
    return playing_ && (main.looping || time_ < main.duration);
}

Vec3 ParticleSystem::toWorld(Vec3 point) const {
    if (main.simulationSpace == SimulationSpace::World) return point;
    return object().position() + object().rotation() * point;
}

Vec3 ParticleSystem::fromWorld(Vec3 point) const {
    if (main.simulationSpace == SimulationSpace::World) return point;
    // Undoes toWorld() in reverse order: the position is subtracted before the rotation is undone.
    return glm::inverse(object().rotation()) * (point - object().position());
}

// Directions are only rotated; subtracting the object's position, as fromWorld() does, would bend
// a velocity.
Vec3 ParticleSystem::worldToSimulationDirection(Vec3 direction) const {
    if (main.simulationSpace == SimulationSpace::World) return direction;
    return glm::inverse(object().rotation()) * direction;
}

void ParticleSystem::emit(int count) {
    emit(EmitParams{}, count);
}

void ParticleSystem::emit(const EmitParams& params, int count) {
    // Allows emitting before the first play(). A later play() seeds again, so these draws do not
    // shift its pattern.
    if (!seeded_) seed();
    // The live count can exceed maxParticles after the setting is lowered, hence the floor at
    // zero. A negative count also emits nothing.
    int room = std::max(0, main.maxParticles - particleCount());
    for (int i = 0, n = std::min(count, room); i < n; ++i) emitOne(&params);
}

void ParticleSystem::emitOne(const EmitParams* params) {
    // A fixed order of draws keeps a seeded system's pattern stable.
    ShapeModule::Sample s = shape.sample(rng_);
    float speed = main.startSpeed.sample(rng_);
    float lifetime = main.startLifetime.sample(rng_);
    float size = main.startSize.sample(rng_);
    Color color = main.startColor.sample(rng_);
    uint32_t particleSeed = rng_();

    // The object's scale scales the emitter, not the particles' motion.
    Vec3 local = s.position * object().lossyScale();
    Particle p;
    p.position = main.simulationSpace == SimulationSpace::World
                     ? object().position() + object().rotation() * local
                     : local;
    Vec3 direction = main.simulationSpace == SimulationSpace::World
                         ? object().rotation() * s.direction
                         : s.direction;
    p.velocity = direction * speed;
    p.startLifetime = lifetime;
    p.size = size;
    p.startColor = color;
    p.randomSeed = particleSeed;
    // Overrides are applied after all the draws, so setting one does not change how many numbers a
    // particle consumes or what the next particle gets.
    if (params) {
        if (params->position) p.position = fromWorld(*params->position);
        if (params->velocity) p.velocity = worldToSimulationDirection(*params->velocity);
        if (params->startColor) p.startColor = *params->startColor;
        if (params->startSize) p.size = *params->startSize;
        if (params->startLifetime) p.startLifetime = *params->startLifetime;
    }
    // Set after the overrides, so an overridden lifetime counts down in full and age() starts at
    // 0.
    p.remainingLifetime = p.startLifetime;
    p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.evaluate(0.0f)
                                        : p.startColor;
    particles_.push_back(p);
}

// Gathers the candidate fields once per step; the range test is made per particle in
// accelerationAt(). Listed influences are not limited to this scene, empty or disabled ones are
// skipped, and a field listed twice pushes twice.
std::vector<const ParticleForceField*> ParticleSystem::fieldsInReach() const {
    std::vector<const ParticleForceField*> out;
    if (!externalForces.enabled) return out;
    if (externalForces.influences.empty()) {
        for (const ParticleForceField* field : ParticleForceField::live())
            if (&field->scene() == &scene()) out.push_back(field);
    } else {
        for (const Ref<ParticleForceField>& field : externalForces.influences)
            if (field && field->isActiveAndEnabled()) out.push_back(field.get());
    }
    return out;
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    elapsed_ += dt;

    const bool local = main.simulationSpace == SimulationSpace::Local;
    const Vec3 origin = object().position();
    const Quat rotation = object().rotation(), inverse = glm::inverse(rotation);
    Vec3 gravity(0.0f, -kGravity * main.gravityModifier, 0.0f);
    // Local velocities are relative to the object's rotation, so world-down gravity has to be
    // turned into that frame to keep pulling down in the world.
    if (local) gravity = inverse * gravity;
    std::vector<const ParticleForceField*> fields = fieldsInReach();

    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        Vec3 acceleration = gravity;
        if (!fields.empty()) {
            // Fields work in world space: the particle's point is taken there and the summed push
            // is turned back below.
            Vec3 world = local ? origin + rotation * p.position : p.position;
            Vec3 push(0.0f);
            for (const ParticleForceField* field : fields) push += field->accelerationAt(world);
            push *= externalForces.multiplier;
            acceleration += local ? inverse * push : push;
        }
        // Velocity is updated before position, so the move already uses this step's acceleration.
        // Swapping the two lines would change every trajectory.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
        if (noise.enabled) {
            // Each particle walks its own slice of the noise field.
            float lane =
                static_cast<float>(p.randomSeed % 4096u) * 5.37f + elapsed_ * noise.frequency;
            Vec3 wander;
            perlinNoise3(lane, &wander.x);
            // Recentres the noise so that 0.5 means no drift. The wander shifts the position and
            // leaves velocity alone, so it does not build up into speed.
            p.position += (wander * 2.0f - Vec3(1.0f)) * (noise.strength * dt);
        }
        if (colorOverLifetime.enabled)
            p.color = p.startColor * colorOverLifetime.color.evaluate(p.age());
    }
    // Dead particles leave before emission, so their slots count as room in this same step.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    if (!playing_) return;
    if (lastPositionStale_) {
        lastPosition_ = origin;
        lastPositionStale_ = false;
    }
    if (isEmitting() && emission.enabled) {
        // Emits only for the part of the step inside the window: with duration 5, time_ 4.9 and dt
        // 0.25, just 0.1 seconds count.
        float window = main.looping ? dt : std::min(dt, main.duration - time_);
        emitDebt_ += emission.rateOverTime * window +
                     emission.rateOverDistance * distance(origin, lastPosition_);
    }
    lastPosition_ = origin;
    time_ += dt;
    // Carries the overshoot into the next cycle: 4.9 plus 0.25 with duration 5 becomes 0.15.
    if (main.looping && main.duration > 0) time_ = std::fmod(time_, main.duration);

    // Whatever does not fit under maxParticles is dropped, not saved up.
    float due = std::floor(emitDebt_);
    // The fraction is carried over: at 10 per second and dt 0.25, the debt is 2.5, so 2 are
    // emitted and 0.5 stays; the next step reaches 3.0 and emits 3.
    emitDebt_ -= due;
    int room = std::max(0, main.maxParticles - particleCount());
    // The minimum is taken in float, before the cast, because converting a float too large for int
    // is undefined. New particles are neither aged nor moved until the next step.
    for (int i = 0, n = static_cast<int>(std::min(due, static_cast<float>(room))); i < n; ++i)
        emitOne(nullptr);

    // Stays playing until the last particle has died, so isPlaying() outlasts the emission window.
    if (!main.looping && time_ >= main.duration && particles_.empty()) playing_ = false;
}

// The clock of simulate() without its particles: cycles, the emission
// window and the end of a non-looping system advance the same way.
void ParticleSystem::advanceUndrawn(float dt) {
    if (dt <= 0.0f) return;
    particles_.clear();
    elapsed_ += dt;
    if (!playing_) return;
    // Dropping the debt avoids a burst of saved-up particles when drawing resumes.
    emitDebt_ = 0.0f;
    // Where the system moved is only read when particles are emitted by
    // distance: simulate() takes the position afresh after undrawn steps.
    lastPositionStale_ = true;
    time_ += dt;
    if (main.looping && main.duration > 0) time_ = std::fmod(time_, main.duration);
    if (!main.looping && time_ >= main.duration) playing_ = false;
}

void ParticleSystem::onEnable() {
    if (main.playOnAwake) play();
}

void ParticleSystem::lateUpdate() {
    // A zero step makes both paths return at once, so a simulationSpeed of 0 freezes the particles
    // where they are.
    float dt = (main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) *
               main.simulationSpeed;
    if (drawn_)
        simulate(dt);
    else
        advanceUndrawn(dt);
}

void ParticleSystem::reflect(Fields& f) {
    f("main", main)("emission", emission)("shape", shape)("noise", noise)("collision", collision);
    f("colorOverLifetime", colorOverLifetime)("externalForces", externalForces);
    f("autoRandomSeed", autoRandomSeed)("randomSeed", randomSeed);
}

// Does the same conversion as toWorld(), but reads the object's pose once for all particles.
void ParticleSystem::appendBillboards(std::vector<Billboard>& out) const {
    bool local = main.simulationSpace == SimulationSpace::Local;
    Vec3 origin = object().position();
    Quat rotation = object().rotation();
    for (const Particle& p : particles_)
        out.push_back({local ? origin + rotation * p.position : p.position, p.size, p.color});
}

}  // namespace frost
