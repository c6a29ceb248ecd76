#include "game/environment/EnvironmentStep.h"

#include "engine/core/Time.h"
#include "game/level/LevelManagementScript.h"

namespace VELKT {

float EnvironmentStep(const LevelManagementScript* tree) {
    return !tree || tree->IsPaused() ? frost::Time::unscaledDeltaTime() : frost::Time::deltaTime();
}

}  // namespace VELKT
