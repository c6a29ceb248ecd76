/*
 * Eases a light toward fresh random targets at night and toward zero by day. Initialize must run
 * before Step, because it stores the resting position that the jitter is measured from. The caller
 * keeps the light and fog light and passes them in each time.
 */
#include "game/environment/NightLight.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"

#include <cmath>

namespace VELKT {
namespace {

// Dividing by 2^32 - 1 makes the largest 32-bit draw exactly 1.
float SideValue() {
    return static_cast<float>(static_cast<double>(frost::Random::engine()()) / 4294967295.0);
}

frost::Vec3 SideUnitVector() {
    // An even height and an even angle spread the points evenly over the sphere.
    float z = SideValue() * 2 - 1;
    float a = SideValue() * 2 * frost::kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

void NightLight::Initialize(frost::Light* light, frost::FogLight* fogLight) {
    if (light) {
        light->intensity = 0;
        light->setEnabled(false);
        _lightPos = light->object().position();
    }
    if (fogLight) fogLight->setEnabled(false);
}

void NightLight::Step(bool night, float step, frost::Color colorA, frost::Color colorB,
                      frost::Light* light, frost::FogLight* fogLight) {
    if (!light) return;
    if (night) {
        light->setEnabled(true);
        // The target is redrawn each call, between 0.75 and 1.25.
        light->intensity = frost::moveTowards(light->intensity, 0.75f + 0.5f * SideValue(), step);
        light->color = frost::lerp(light->color, frost::lerp(colorA, colorB, SideValue()), step);
        frost::Object& o = light->object();
        o.setPosition(frost::moveTowards(o.position(), _lightPos + SideUnitVector(), step));
    } else if (light->enabled()) {
        light->intensity = frost::moveTowards(light->intensity, 0, step);
        if (light->intensity <= 0) light->setEnabled(false);
    }
    // Compared first, so the fog light is written just when the state changes.
    if (fogLight && fogLight->enabled() != light->enabled()) fogLight->setEnabled(light->enabled());
}

}  // namespace VELKT
