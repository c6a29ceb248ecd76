// A sound when its object is switched on and another when switched off, but
// only while a game is going.
#pragma once

#include "engine/core/Component.h"

namespace VELKT::SFX {

class VariantAudioSource;

class EnableDisableInGameSFX : public frost::Component {
  public:
    frost::Ref<VariantAudioSource> startAudio, stopAudio;

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace VELKT::SFX
