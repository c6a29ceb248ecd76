/*
 * Draws all values from one shared generator, so each draw shifts the ones after it.
 */
#include "game/sfx/SfxRandom.h"

#include <random>

namespace VELKT::SFX {

// The fixed seed makes every run give the same sequence until Seed is called.
static std::mt19937_64& generator() {
    static std::mt19937_64 g(0x5f3759df);
    return g;
}

void SfxRandom::Seed(uint64_t seed) {
    generator().seed(seed);
}

float SfxRandom::Value() {
    // 24 bits over [0, 2^24 - 1] / (2^24 - 1): both ends reachable.
    return static_cast<float>(generator()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float SfxRandom::Range(float a, float b) {
    return a + (b - a) * Value();
}

int SfxRandom::Index(int count) {
    // Returns before drawing, which also avoids a modulo by zero.
    if (count <= 0) return 0;
    return static_cast<int>(generator()() % static_cast<uint64_t>(count));
}

}  // namespace VELKT::SFX
