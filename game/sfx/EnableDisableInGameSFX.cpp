/*
 * Plays one sound on enable and another on disable, each only if it is assigned and GameGoing
 * agrees.
 */
#include "game/sfx/EnableDisableInGameSFX.h"

#include "game/sfx/VariantAudioSource.h"
#include "game/shared/LevelContext.h"

namespace VELKT::SFX {

// False as well when there is no current level, so objects switched outside a level stay silent.
static bool GameGoing() {
    LevelContext* level = LevelContext::Current();
    return level && level->IsGameGoing();
}

void EnableDisableInGameSFX::reflect(frost::Fields& f) {
    f("startAudio", startAudio)("stopAudio", stopAudio);
}

void EnableDisableInGameSFX::onEnable() {
    if (GameGoing() && startAudio) startAudio->PlayOneShot();
}

void EnableDisableInGameSFX::onDisable() {
    if (GameGoing() && stopAudio) stopAudio->PlayOneShot();
}

}  // namespace VELKT::SFX
