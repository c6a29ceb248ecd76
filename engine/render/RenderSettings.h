// The look of one scene: engine fog, ambient light, sky and global shader
// values. Per scene, created on first use and gone with its scene:
// `RenderSettings::of(scene).fogColor = ...`. The level controller rewrites it
// every frame, so nothing here needs to survive a scene load.
#pragma once

#include "engine/core/PropertyBlock.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Color.h"
#include "engine/render/SphericalHarmonics.h"

#include <string>

namespace frost {

class Scene;

class RenderSettings : public SceneSystem {
  public:
    enum class FogMode { Linear, Exponential, ExponentialSquared };

    explicit RenderSettings(Scene&) {}
    static RenderSettings& of(Scene& scene);

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;       // exponential modes
    float fogStartDistance = 0.0f;  // linear mode
    float fogEndDistance = 300.0f;

    SphericalHarmonics ambientProbe;
    float ambientIntensity = 1.0f;
    float reflectionIntensity = 1.0f;

    std::string skyMaterial;
    PropertyBlock skyParameters;     // "SunColor", "CloudIntensity", ...
    PropertyBlock globalParameters;  // "_SunColor", "TwistWindDirection", ...
};

}  // namespace frost
