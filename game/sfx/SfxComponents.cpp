/*
 * Ties each sound component class to the name that scene files use for it. Registration has to
 * happen before a scene that contains these components is loaded. The two managers are registered
 * like the sources they serve, so a scene decides by its contents whether cooldowns and distance
 * fades apply.
 */
#include "game/sfx/SfxComponents.h"

#include "engine/core/ComponentType.h"
#include "game/sfx/AudioCooldown.h"
#include "game/sfx/AudioCooldownManager.h"
#include "game/sfx/AudioDistanceFadeOut.h"
#include "game/sfx/AudioDistanceFadeOutManager.h"
#include "game/sfx/EnableDisableInGameSFX.h"
#include "game/sfx/VariantAudioCooldown.h"
#include "game/sfx/VariantAudioDistanceFadeOut.h"
#include "game/sfx/VariantAudioRandomizer.h"
#include "game/sfx/VariantAudioSource.h"
#include "game/sfx/VariantInstanceAudioSources.h"

namespace VELKT::SFX {

// The strings are the stored names: a class can be renamed freely in code, but changing its string
// cuts off scenes that use the old one. A new component needs its own line here.
void RegisterSfxComponents() {
    frost::registerComponent<VariantAudioSource>("VariantAudioSource");
    frost::registerComponent<VariantInstanceAudioSources>("VariantInstanceAudioSources");
    frost::registerComponent<VariantAudioRandomizer>("VariantAudioRandomizer");
    frost::registerComponent<EnableDisableInGameSFX>("EnableDisableInGameSFX");
    frost::registerComponent<AudioCooldownManager>("AudioCooldownManager");
    frost::registerComponent<AudioCooldown>("AudioCooldown");
    frost::registerComponent<VariantAudioCooldown>("VariantAudioCooldown");
    frost::registerComponent<AudioDistanceFadeOutManager>("AudioDistanceFadeOutManager");
    frost::registerComponent<AudioDistanceFadeOut>("AudioDistanceFadeOut");
    frost::registerComponent<VariantAudioDistanceFadeOut>("VariantAudioDistanceFadeOut");
}

}  // namespace VELKT::SFX
