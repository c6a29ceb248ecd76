// The settings of a particle system, grouped as designers know them. Plain
// data: the system reads them every step, so changes apply at once.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "engine/particles/MinMax.h"

#include <random>
#include <vector>

namespace frost {

class ParticleForceField;

enum class SimulationSpace { Local, World };

struct MainModule {
    float duration = 5.0f;  // seconds of emission per cycle
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the component is enabled
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    MinMaxColor startColor;
    float gravityModifier = 0.0f;  // times 9.81 units/s² down
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;  // true: runs on the real clock, also while paused
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    void reflect(Fields& f);
};

struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;     // particles per second
    float rateOverDistance = 0.0f;  // particles per unit the object moves
    void reflect(Fields& f);
};

// Where new particles start and which way they go, in the shape's own frame
// (position, rotation in Euler degrees, scale) inside the object's. Shapes emit
// along their +z: a point straight, a cone spread by `angle`, a box from its
// volume, a sphere outwards from its volume.
struct ShapeModule {
    enum class Type { Point, Sphere, Cone, Box };

    bool enabled = true;  // off: everything starts at the origin along +z
    Type type = Type::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone half-angle, degrees
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};
    Vec3 scale{1.0f};
    void reflect(Fields& f);

    struct Sample {
        Vec3 position;
        Vec3 direction;  // unit length
    };
    // In the object's frame, before the object's scale.
    Sample sample(std::mt19937& rng) const;
};

// A smooth wander added to each particle's motion.
struct NoiseModule {
    bool enabled = false;
    float strength = 1.0f;  // units per second
    float frequency = 0.5f;
    void reflect(Fields& f);
};

// Read by a backend that collides particles; the CPU simulation ignores it.
struct CollisionModule {
    enum class Mode { Planes, World };
    bool enabled = false;
    Mode mode = Mode::Planes;
    void reflect(Fields& f);
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // times the start colour, over the particle's age 0..1
    void reflect(Fields& f);
};

struct ExternalForcesModule {
    bool enabled = false;
    float multiplier = 1.0f;
    std::vector<Ref<ParticleForceField>> influences;  // empty: every field of the scene
    void reflect(Fields& f);
};

}  // namespace frost
