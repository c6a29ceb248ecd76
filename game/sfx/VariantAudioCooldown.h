// A VariantAudioSource in a cooldown group (see AudioCooldown).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace VELKT::SFX {

class VariantAudioSource;

class VariantAudioCooldown : public frost::Component {
  public:
    frost::Ref<VariantAudioSource> audioSource;
    std::string cooldownGroup;

    bool PlayOneShot();
    bool PlayOneShot(frost::Vec3 position);

    void reflect(frost::Fields& f) override;
};

}  // namespace VELKT::SFX
