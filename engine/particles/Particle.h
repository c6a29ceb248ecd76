// One live particle, as the system stores it and a renderer or script reads it.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace frost {

struct Particle {
    Vec3 position{0.0f};  // in the system's simulation space
    Vec3 velocity{0.0f};
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    Color startColor = Color::white();
    Color color = Color::white();  // start colour times colour over lifetime
    float size = 1.0f;
    uint32_t randomSeed = 0;  // stable for the particle's life, distinct per particle

    // 0 when born, 1 when it dies.
    float age() const {
        return startLifetime > 0 ? clamp01(1.0f - remainingLifetime / startLifetime) : 1.0f;
    }
};

}  // namespace frost
