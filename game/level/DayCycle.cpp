/*
 * Computes the state of each light from the day fraction alone, with no stored state, so equal
 * inputs give equal results. A light that is off returns early, with intensity and angle left at
 * zero.
 */
#include "game/level/DayCycle.h"

namespace VELKT {

DayCycle::LightState DayCycle::Sun(float t, frost::Color gradient, float shadowStrength) {
    LightState sun;
    sun.on = t > 0.2f && t < 0.8f;
    sun.color = {gradient.r, gradient.g, gradient.b, 1};
    sun.shadowStrength = shadowStrength;
    if (!sun.on) return sun;
    float fade = 1;
    // Linear fades over 0.05 of a day: at t = 0.225 or 0.775 the sun and the moon both stand at
    // half.
    if (t < 0.25f) fade = (t - 0.2f) / 0.05f;
    if (t > 0.75f) fade = 1 - (t - 0.75f) / 0.05f;
    sun.intensity = gradient.a * fade;
    sun.angle = 300.0f * (t - 0.5f);  // -90 at 0.2, 0 at noon, +90 at 0.8
    return sun;
}

DayCycle::LightState DayCycle::Moon(float t, frost::Color gradient, float shadowStrength) {
    LightState moon;
    moon.on = t < 0.25f || t > 0.75f;
    moon.color = {gradient.r, gradient.g, gradient.b, 1};
    if (!moon.on) return moon;
    float fade = 1;
    if (t > 0.2f && t < 0.25f) fade = 1 - (t - 0.2f) / 0.05f;
    if (t > 0.75f && t < 0.8f) fade = (t - 0.75f) / 0.05f;
    moon.intensity = gradient.a * fade;
    // The moon hands the shadows to the sun before dawn and takes them back after dusk.
    if (t > 0.15f && t < 0.2f)
        moon.shadowStrength = (1 - (t - 0.15f) / 0.05f) * shadowStrength;
    else if (t > 0.8f && t < 0.85f)
        moon.shadowStrength = (t - 0.8f) / 0.05f * shadowStrength;
    else if (t >= 0.2f && t <= 0.8f)
        moon.shadowStrength = 0;
    else
        moon.shadowStrength = shadowStrength;
    // The turn jumps from 180 to -180 at noon, which is the same orientation, and the moon is off
    // then.
    moon.angle =
        t <= 0.5f ? 360.0f * t : -360.0f * (1 - t);  // -90 at 0.75, 0 at midnight, +90 at 0.25
    return moon;
}

}  // namespace VELKT
