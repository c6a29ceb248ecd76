/*
 * Lists each settings group's fields by name for reflection and turns the shape settings into a
 * start position and direction for a new particle. ShapeModule::sample() works in the shape's own
 * frame first and then applies position, rotation and scale once for every type.
 */
#include "engine/particles/ParticleModules.h"

#include "engine/core/Object.h"
#include "engine/particles/ParticleForceField.h"

namespace frost {

void MainModule::reflect(Fields& f) {
    f("duration", duration)("looping", looping)("playOnAwake", playOnAwake);
    f("startLifetime", startLifetime)("startSpeed", startSpeed)("startSize", startSize)(
        "startColor", startColor);
    f("gravityModifier", gravityModifier)("simulationSpace", simulationSpace)("useUnscaledTime",
                                                                              useUnscaledTime);
    f("simulationSpeed", simulationSpeed)("maxParticles", maxParticles);
}

void EmissionModule::reflect(Fields& f) {
    f("enabled", enabled)("rateOverTime", rateOverTime)("rateOverDistance", rateOverDistance);
}

void ShapeModule::reflect(Fields& f) {
    f("enabled", enabled)("type", type)("radius", radius)("angle", angle);
    f("position", position)("rotation", rotation)("scale", scale);
}

void NoiseModule::reflect(Fields& f) {
    f("enabled", enabled)("strength", strength)("frequency", frequency);
}

void CollisionModule::reflect(Fields& f) {
    f("enabled", enabled)("mode", mode);
}

void ColorOverLifetimeModule::reflect(Fields& f) {
    f("enabled", enabled)("color", color);
}

void ExternalForcesModule::reflect(Fields& f) {
    f("enabled", enabled)("multiplier", multiplier)("influences", influences);
}

// A uniform height z and a uniform turn t give points spread evenly over the unit sphere, without
// crowding at the poles.
static Vec3 unitSphere(std::mt19937& rng) {
    float z = detail::unitRandom(rng) * 2.0f - 1.0f;
    float t = detail::unitRandom(rng) * 2.0f * kPi;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(t), r * std::sin(t), z};
}

ShapeModule::Sample ShapeModule::sample(std::mt19937& rng) const {
    Sample s{Vec3(0.0f), kForward};
    // A disabled shape takes no draws and ignores position, rotation and scale.
    if (!enabled) return s;
    switch (type) {
        case Type::Point:
            break;
        case Type::Sphere: {
            Vec3 d = unitSphere(rng);
            // The cube root spreads points evenly through the volume: a draw of 0.125 gives half
            // the radius, which encloses an eighth of the sphere.
            s.position = d * (radius * std::cbrt(detail::unitRandom(rng)));
            s.direction = d;
            break;
        }
        case Type::Cone: {
            // Particles near the rim lean out the most, as a real nozzle sprays.
            float u = std::sqrt(detail::unitRandom(rng));
            float phi = detail::unitRandom(rng) * 2.0f * kPi;
            // The same u sets tilt and distance from the axis. With angle 25, a draw of 0.25 gives
            // u = 0.5: half the radius and a tilt of 12.5 degrees.
            float tilt = angle * kDeg2Rad * u;
            s.position = Vec3(std::cos(phi), std::sin(phi), 0.0f) * (radius * u);
            s.direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi),
                           std::cos(tilt)};
            break;
        }
        case Type::Box: {
            float x = detail::unitRandom(rng), y = detail::unitRandom(rng),
                  z = detail::unitRandom(rng);
            // Centres the unit cube on the origin, so scale is the box's full edge length.
            s.position = Vec3(x, y, z) - Vec3(0.5f);
            break;
        }
    }
    Quat turn = euler(rotation);
    // Scale comes first, then rotation, then the offset. The direction is only rotated, so it
    // stays unit length.
    s.position = position + turn * (s.position * scale);
    s.direction = turn * s.direction;
    return s;
}

}  // namespace frost
