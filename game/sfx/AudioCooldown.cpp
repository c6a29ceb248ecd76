/*
 * Puts a cooldown check in front of an audio source. Both play methods go through CooldownAllows,
 * which hands the group to the registered manager and so starts a configured group's cooldown as a
 * side effect.
 */
#include "game/sfx/AudioCooldown.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/sfx/AudioCooldownManager.h"
#include "game/sfx/SFXHelper.h"

namespace VELKT::SFX {

bool CooldownAllows(const std::string& group) {
    AudioCooldownManager* m = AudioCooldownManager::manager.get();
    return !m || m->CheckCanPlayAndApplyCooldown(group);
}

void AudioCooldown::reflect(frost::Fields& f) {
    f("audioSource", audioSource)("cooldownGroup", cooldownGroup);
}

bool AudioCooldown::PlayOneShot() {
    // Asked before the source is looked at: with no source the request still counts against the
    // group and returns true, so true means allowed, not heard.
    if (!CooldownAllows(cooldownGroup)) return false;
    if (audioSource) audioSource->play();
    return true;
}

bool AudioCooldown::PlayOneShot(frost::Vec3 position) {
    if (!CooldownAllows(cooldownGroup)) return false;
    if (audioSource) SFXHelper::PlayOneShot(*audioSource, position);
    return true;
}

}  // namespace VELKT::SFX
