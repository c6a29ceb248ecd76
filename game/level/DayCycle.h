// Where the sun and the moon stand at a day fraction t (0 midnight, 0.25
// sunrise, 0.5 noon, 0.75 sunset): whether each is on, its colour and
// intensity with the fades at dawn and dusk, its shadow strength and its turn
// about the light axis. Both are on between 0.2 and 0.25 and between 0.75 and
// 0.8, where they cross-fade.
#pragma once

#include "engine/math/Color.h"

namespace VELKT {

class DayCycle {
  public:
    struct LightState {
        bool on = false;
        frost::Color color = frost::Color::white();  // rgb of the gradient, alpha 1
        float intensity = 0;
        float shadowStrength = 0;
        float angle = 0;  // degrees about the light axis from the start rotation
    };

    // `gradient` is the light's colour gradient evaluated at t (alpha = intensity).
    static LightState Sun(float t, frost::Color gradient, float shadowStrength);
    static LightState Moon(float t, frost::Color gradient, float shadowStrength);
    // The weather's night: t < 0.2 or t > 0.8.
    static bool IsNight(float t) { return t < 0.2f || t > 0.8f; }
};

}  // namespace VELKT
