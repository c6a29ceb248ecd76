/*
 * Derives leg motion from speed alone, without state: Stride feeds both the step rate and the
 * swing angle, so changing it alters both.
 */
#include "game/santa/SantaGait.h"

#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace VELKT {

float SantaGait::Stride(float speed) {
    // Longer strides when running: the step rate grows slower than the speed.
    return WALK_STRIDE * (1.0f + 0.15f * std::max(0.0f, speed - RUN_SPEED));
}

float SantaGait::StepsPerSecond(float speed) {
    return speed < MIN_SPEED ? 0.0f : speed / Stride(speed);
}

float SantaGait::Contact(float speed) {
    // Falls from 1 at speed 2.0 to 0.7 at 2.5 and stays there.
    return 1.0f - 0.3f * frost::clamp01((speed - (RUN_SPEED - 0.5f)) / 0.5f);
}

float SantaGait::LegSwingDegrees(float speed) {
    float reach = Contact(speed) * Stride(speed) / (2.0f * LEG_LENGTH);
    // The cap keeps asin within its domain and the swing below about 64 degrees; a walk reaches
    // 0.7 / 1.08 = 0.65, about 40 degrees.
    return std::asin(std::min(reach, 0.9f)) * 57.29578f;
}

float SantaGait::Lift(float speed) {
    return WALK_LIFT + (RUN_LIFT - WALK_LIFT) * frost::clamp01((speed - RUN_SPEED) / 2.5f);
}

int SantaGait::FootInfo(float speed, bool sprinting, bool left) {
    int gait = sprinting ? 2 : speed >= RUN_SPEED ? 1 : 0;
    return gait * 2 + (left ? 1 : 0);
}

}  // namespace VELKT
