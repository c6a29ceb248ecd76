/*
 * Helpers the animal scripts call for random draws, ground probes, animator clocks, emission and
 * scaring snowmen. They keep no state of their own. The Cosmetic functions without a generator
 * argument advance the shared frost::Random::engine(), so the number of calls shapes later draws
 * from it; the overloads taking a generator advance just that one.
 */
#include "game/animals/AnimalSupport.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/shared/LevelContext.h"
#include "game/snowmen/SnowmanScript.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace VELKT::Animals {

float RandomInterval(float x) {
    return frost::Random::uniform(0.5f * x, x);
}

float TurnAngle(frost::Quat a, frost::Quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // rounding errors out of the arc cosine. A quarter turn has d = 0.707, an arc cosine of 45 and
    // a result of 90 degrees.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * frost::stableAcos(d) * frost::kRad2Deg;
}

frost::Vec3 ProbeDown(frost::Scene& scene, frost::Vec3 from, float maxDistance, uint32_t mask) {
    auto hit =
        scene.system<frost::PhysicsWorld>().raycast(from, -frost::kUp, maxDistance, mask, true);
    return hit ? hit->point : from;
}

void SetAnimatorClock(frost::Animator* animator, bool scaled) {
    if (animator)
        animator->updateMode = scaled ? frost::Animator::UpdateMode::Normal
                                      : frost::Animator::UpdateMode::UnscaledTime;
}

namespace Cosmetic {

static std::mt19937& Engine() {
    return frost::Random::engine();
}

// Our own mappings, as the game's source has, so every library draws the same.
float Value(std::mt19937& g) {
    return static_cast<float>(static_cast<double>(g()) / 4294967295.0);
}
float Uniform(std::mt19937& g, float a, float b) {
    return a + (b - a) * Value(g);
}
frost::Vec2 InsideUnitCircle(std::mt19937& g) {
    // The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    float r = std::sqrt(Value(g)), t = Value(g) * 2.0f * frost::kPi;
    return {r * std::cos(t), r * std::sin(t)};
}

float Value() {
    return Value(Engine());
}
float Uniform(float a, float b) {
    return Uniform(Engine(), a, b);
}
int Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Scales a 32-bit draw to the span: for span 3 the draw 2^31 gives 1.5, cut to 1. An empty
    // range has returned above without using up a draw.
    return static_cast<int>(a +
                            static_cast<int64_t>((static_cast<uint64_t>(Engine()()) * span) >> 32));
}
frost::Vec2 InsideUnitCircle() {
    return InsideUnitCircle(Engine());
}
uint32_t Seed() {
    return static_cast<uint32_t>(Engine()());
}

}  // namespace Cosmetic

void ScareSnowmenWithin(LevelContext& level, frost::Vec3 at, float rangeSqr) {
    for (const auto& ref : level.Snowmans()) {
        SnowmanScript* s = ref.get();
        if (!s || s->HasGotAway()) continue;
        frost::Vec3 d = s->object().position() - at;
        if (glm::dot(d, d) <= rangeSqr) s->Flee();
    }
}

void SetEmitting(frost::ParticleSystem* particles, bool on) {
    // A call that changes nothing returns here, so callers may repeat it on each step.
    if (!particles || particles->emission.enabled == on) return;
    particles->emission.enabled = on;
    if (on && !particles->isPlaying()) particles->play();
}

}  // namespace VELKT::Animals
