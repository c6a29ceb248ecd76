// A gate before a VariantAudioSource: only a share of the requests play, and
// never two within a minimum interval of game clock.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace VELKT::SFX {

class VariantAudioSource;

class VariantAudioRandomizer : public frost::Component {
  public:
    frost::Ref<VariantAudioSource> sfx;
    float playChance = 0.75f;
    float playMinInterval = 0.5f;

    // True when the request was let through to `sfx`.
    bool PlayOneShot();
    bool PlayOneShot(frost::Vec3 position);

    void reflect(frost::Fields& f) override;

  private:
    bool Gate();
    double _nextPlayTime = 0;
};

}  // namespace VELKT::SFX
