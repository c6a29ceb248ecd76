// An ambience emitter: one random variant at random intervals, not
// positional, with random pitch, volume and stereo position.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace VELKT::SFX {

// Holds the settings of a timed ambience together with its countdown. awake() turns clips into
// _audios once, so clips changed afterwards have no effect, and neither do the mixer, priority and
// distance settings it copies. The period, volume, pitch and pan ranges are read again at each
// draw and can change while it runs.
class VariantInstanceAudioSources : public frost::Component {
  public:
    std::vector<std::string> clips;
    float periodMin = 2, periodMax = 10;
    std::string outputAudioMixerGroup;
    int priority = 128;
    float volumeMin = 0.5f, volumeMax = 1;
    float pitchMin = 0.9f, pitchMax = 1.1f;
    float stereoPanMin = -1, stereoPanMax = 1;
    float reverbZoneMix = 1;
    float dopplerLevel = 1;
    float spread = 0;
    frost::AudioSource::RolloffMode volumeRolloff = frost::AudioSource::RolloffMode::Logarithmic;
    float minDistance = 1, maxDistance = 500;

    void PlayOneShot();
    float TimeUntilNextSFX() const { return _timeUntilNextSFX; }

    void reflect(frost::Fields& f) override;
    void awake() override;
    void update() override;

  private:
    std::vector<frost::Ref<frost::AudioSource>> _audios;
    // Stays 0 until awake() draws the first wait.
    float _timeUntilNextSFX = 0;
};

}  // namespace VELKT::SFX
