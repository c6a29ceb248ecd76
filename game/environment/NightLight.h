// The flickering light of a lantern or a candle: on at night with a jittery
// intensity, colour and position around where it was placed; by day it fades
// out and switches off. The fog light follows it. Its randomness comes from
// the side generator, so decorations never shift the game's own draws.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace frost {
class Light;
class FogLight;
}  // namespace frost

namespace VELKT {

class NightLight {
  public:
    // Off, dark, and its position remembered.
    void Initialize(frost::Light* light, frost::FogLight* fogLight);
    void Step(bool night, float step, frost::Color colorA, frost::Color colorB, frost::Light* light,
              frost::FogLight* fogLight);

  private:
    frost::Vec3 _lightPos{0.0f};
};

}  // namespace VELKT
