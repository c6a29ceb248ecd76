/*
 * Puts a cooldown check in front of a VariantAudioSource, for a play at the source itself or at a
 * given position.
 */
#include "game/sfx/VariantAudioCooldown.h"

#include "engine/core/Object.h"
#include "game/sfx/AudioCooldown.h"
#include "game/sfx/VariantAudioSource.h"

namespace VELKT::SFX {

void VariantAudioCooldown::reflect(frost::Fields& f) {
    f("audioSource", audioSource)("cooldownGroup", cooldownGroup);
}

bool VariantAudioCooldown::PlayOneShot() {
    if (!CooldownAllows(cooldownGroup)) return false;
    // The result is the cooldown's answer alone: with no source set it is still true, though
    // nothing is heard.
    if (audioSource) audioSource->PlayOneShot();
    return true;
}

bool VariantAudioCooldown::PlayOneShot(frost::Vec3 position) {
    if (!CooldownAllows(cooldownGroup)) return false;
    if (audioSource) audioSource->PlayOneShot(position);
    return true;
}

}  // namespace VELKT::SFX
