// An engine audio source in a distance group: its volume fades to 0 while
// the manager ranks it beyond the nearest three, and back when it is near.
#pragma once

#include "engine/core/Component.h"
#include "game/sfx/IAudioDistanceFadeOut.h"

#include <string>

namespace frost {
class AudioSource;
}

namespace VELKT::SFX {

class AudioDistanceFadeOut : public frost::Component, public IAudioDistanceFadeOut {
  public:
    bool fadeIn = true;
    float distanceVolume = 1;
    std::string distanceGroup;
    frost::Ref<frost::AudioSource> audioSource;
    float volume = 1;  // the owner's volume before the fade (the snowman rewrites it)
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
