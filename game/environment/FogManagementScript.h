// A secondary volumetric fog that copies the level's main fog: its wind,
// daylight colour and density (a share of the base density), and its
// quality settings when the level applies them.
#pragma once

#include "engine/core/Component.h"

namespace frost {
class FogVolume;
}

namespace VELKT {

class FogManagementScript : public frost::Component {
  public:
    frost::Ref<frost::FogVolume> fogVolume;
    float raymarchQuality = 0.5f;
    float raymarchMinStepMultiplier = 4;
    float windSpeed = 0.25f;
    float density = 0.25f;

    void reflect(frost::Fields& f) override;
    void start() override;
    void update() override;
    void ApplyGraphicsSettings(bool isActive, int raymarchQualityLevel, float raymarchMinStep,
                               bool receiveShadows);

  private:
    void Follow(bool withDithering);
};

}  // namespace VELKT
