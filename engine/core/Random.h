// The game's one seedable random source. Reals from [a, b] include both ends;
// integer(a, b) includes both ends; range(a, b) is an index draw that excludes b.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <random>

namespace frost {

class Random {
  public:
    static void seed(uint64_t seed);
    static uint64_t currentSeed();

    static float value();                    // [0, 1]
    static float uniform(float a, float b);  // [a, b] (either order)
    static int integer(int a, int b);        // [a, b]
    static int range(int a, int b);          // [a, b), a when b <= a
    static bool chance(float probability);   // value() < probability
    static Vec2 insideUnitCircle();
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();
    static Quat rotation();

    // A generator of its own, seeded with the game's, for systems that must
    // not disturb the game's draws.
    static std::mt19937& engine();

  private:
    static uint32_t next();
};

}  // namespace frost
