// Small pieces every animal shares: the random interval of the timers, the
// turn angle between two frames, probing the ground below a point, scaring the
// snowmen in a range, switching a shockwave, and the
// cosmetic random source of the decorative animals.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <random>

namespace frost {
class Scene;
class Animator;
class ParticleSystem;
}  // namespace frost

namespace VELKT {
class LevelContext;
}  // namespace VELKT

namespace VELKT::Animals {

// Uniform in [0.5 x, x], from the game's random source.
float RandomInterval(float x);
// Degrees turned from a to b: 2 acos(|a . b|), 0 for equal rotations.
float TurnAngle(frost::Quat a, frost::Quat b);
// The first hit of a downward ray from `from` on the layers of `mask`
// (triggers ignored), else `from` itself.
frost::Vec3 ProbeDown(frost::Scene& scene, frost::Vec3 from, float maxDistance, uint32_t mask);
// Every snowman of the level within sqrt(rangeSqr) of `at` that has not got away flees.
void ScareSnowmenWithin(LevelContext& level, frost::Vec3 at, float rangeSqr);
// Switches a shockwave's emission; the emitter's own flag says whether it is on.
void SetEmitting(frost::ParticleSystem* particles, bool on);
// Animators follow the game clock while a game runs, the real clock before.
void SetAnimatorClock(frost::Animator* animator, bool scaled);

// Decorative animals draw from the side generator, so a seeded game plays the
// same with or without them. Lights draw from it every frame, so an animal
// that steers an agent on the fixed step draws from a generator of its own
// (seeded from the side one when it wakes): its goals then hang on the steps
// only, not on the frame rate.
namespace Cosmetic {
float Value();                    // [0, 1]
float Uniform(float a, float b);  // [a, b]
int Range(int a, int b);          // [a, b), a when b <= a
frost::Vec2 InsideUnitCircle();
uint32_t Seed();  // one draw, to seed a generator of its own

float Value(std::mt19937& g);
float Uniform(std::mt19937& g, float a, float b);
frost::Vec2 InsideUnitCircle(std::mt19937& g);
}  // namespace Cosmetic

}  // namespace VELKT::Animals
