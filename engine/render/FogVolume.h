// A box of volumetric fog: the unit cube scaled and placed by its object.
// Switch it through the component's enabled flag or its object.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace frost {

class FogVolume : public Component {
  public:
    float density = 0.2f;
    Color albedo = Color::white();
    float noiseStrength = 1.0f;  // 0: smooth fog
    float noiseScale = 1.0f;
    Vec3 wind{0.0f};          // drift of the noise, units per second
    float jittering = 1.0f;   // 0..1 ray-march dithering
    int raymarchQuality = 1;  // 1..6
    float raymarchMinStep = 1.0f;
    bool receiveShadows = false;

    void reflect(Fields& f) override;
};

// A point light's share of the volumetric fog, next to its Light.
class FogLight : public Component {
  public:
    float intensityMultiplier = 1.0f;
    float rangeMultiplier = 1.0f;

    void reflect(Fields& f) override;
};

}  // namespace frost
