// A sound with several variants: each play picks one at random with a random
// pitch and volume, on sources prepared in advance or on one made for the play.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace frost {
class Object;
}

namespace VELKT::SFX {

class VariantAudioSource : public frost::Component {
  public:
    std::vector<std::string> clips;
    bool preInstantiateSources = true;
    bool playOnAwake = false;
    bool loop = false;
    frost::Ref<frost::Object> attachedObject;  // carries the sources; none: this object
    std::string outputAudioMixerGroup;
    int priority = 128;
    float volumeMin = 1, volumeMax = 1;
    float pitchMin = 1, pitchMax = 1;
    float stereoPan = 0;
    float spatialBlend = 1;
    float reverbZoneMix = 1;
    float dopplerLevel = 1;
    float spread = 0;
    frost::AudioSource::RolloffMode volumeRolloff = frost::AudioSource::RolloffMode::Logarithmic;
    float minDistance = 1, maxDistance = 500;

    void PlayOneShot();
    void PlayOneShot(float delay);
    void PlayOneShot(frost::Vec3 position);
    void SetAudio(frost::AudioSource& audio) const;

    const std::vector<frost::Ref<frost::AudioSource>>& Audios() const { return _audios; }

    void reflect(frost::Fields& f) override;
    void awake() override;
    void onDestroy() override;

  private:
    frost::Object& Carrier() const;
    void RandomizePitchAndVolume(frost::AudioSource& audio) const;
    void Play(float delay);

    std::vector<frost::Ref<frost::AudioSource>> _audios;
};

}  // namespace VELKT::SFX
