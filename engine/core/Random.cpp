#include "engine/core/Random.h"

namespace frost {
namespace {

struct State {
    uint64_t seed = 12345;
    std::mt19937 gen{12345};
    std::mt19937 side{54321};
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Random::seed(uint64_t seed) {
    state().seed = seed;
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    state().gen.seed(seq);
    state().side.seed(static_cast<uint32_t>(seed * 2654435761u + 1));
}

uint64_t Random::currentSeed() {
    return state().seed;
}
std::mt19937& Random::engine() {
    return state().side;
}
uint32_t Random::next() {
    return state().gen();
}

// Our own mappings: the standard distributions differ between libraries, and
// the same seed must give the same game everywhere.
float Random::value() {
    return static_cast<float>(static_cast<double>(next()) / 4294967295.0);
}

float Random::uniform(float a, float b) {
    return a + (b - a) * value();
}

int Random::integer(int a, int b) {
    if (b < a) std::swap(a, b);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(next()) * span) >> 32));
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    return integer(a, b - 1);
}

bool Random::chance(float probability) {
    return value() < probability;
}

Vec2 Random::insideUnitCircle() {
    float r = std::sqrt(value());
    float t = value() * 2.0f * kPi;
    return {r * std::cos(t), r * std::sin(t)};
}

Vec3 Random::onUnitSphere() {
    float z = uniform(-1.0f, 1.0f);
    float t = value() * 2.0f * kPi;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(t), r * std::sin(t), z};
}

// One draw per statement: the order of arguments and operands is unspecified,
// and compilers differ between architectures. These orders keep the games seeded
// before this rule.
Vec3 Random::insideUnitSphere() {
    float radius = std::cbrt(value());
    Vec3 direction = onUnitSphere();
    return direction * radius;
}

Quat Random::rotation() {
    float z = uniform(-1, 1);
    float y = uniform(-1, 1);
    float x = uniform(-1, 1);
    float w = uniform(-1, 1);
    return glm::normalize(Quat(w, x, y, z));
}

}  // namespace frost
