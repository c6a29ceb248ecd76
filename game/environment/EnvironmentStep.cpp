/*
 * Picks the frame delta; a null level counts as paused, so callers need not check.
 */
#include "game/environment/EnvironmentStep.h"

#include "engine/core/Time.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

float EnvironmentStep(const LevelContext* tree) {
    return !tree || tree->IsPaused() ? frost::Time::unscaledDeltaTime() : frost::Time::deltaTime();
}

}  // namespace VELKT
