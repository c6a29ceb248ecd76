#include "game/sfx/EnableDisableInGameSFX.h"

#include "game/level/LevelManagementScript.h"
#include "game/sfx/VariantAudioSource.h"

namespace VELKT::SFX {

static bool GameGoing() {
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    return tree && tree->IsGameGoing();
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
