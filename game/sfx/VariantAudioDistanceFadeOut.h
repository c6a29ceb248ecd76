// A VariantAudioSource in a distance group: the fade scales its volume range,
// so it applies from the next play on.
#pragma once

#include "engine/core/Component.h"
#include "game/sfx/IAudioDistanceFadeOut.h"

#include <string>

namespace VELKT::SFX {

class VariantAudioSource;

class VariantAudioDistanceFadeOut : public frost::Component, public IAudioDistanceFadeOut {
  public:
    bool fadeIn = true;
    float distanceVolume = 1;
    std::string distanceGroup;
    frost::Ref<VariantAudioSource> audioSource;
    float volumeMin = 1, volumeMax = 1;
    float fadeTime = 1;

    const std::string& DistanceGroup() const override { return distanceGroup; }
    frost::Vec3 Position() const override;
    void FadeIn(bool value) override { fadeIn = value; }

    void reflect(frost::Fields& f) override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    bool _added = false;
};

}  // namespace VELKT::SFX
