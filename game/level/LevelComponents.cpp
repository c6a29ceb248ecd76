#include "game/level/LevelComponents.h"

#include "engine/core/ComponentType.h"
#include "game/level/LevelManagementScript.h"
#include "game/level/PresentScript.h"
#include "game/level/StartupScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/snowmen/SnowmanScript.h"

namespace VELKT {

void RegisterLevelComponents() {
    frost::registerComponent<LevelManagementScript>("LevelManagementScript");
    frost::registerComponent<StartupScript>("StartupScript");
    frost::registerComponent<PresentScript>("PresentScript");
    frost::registerComponent<SnowmanScript>("SnowmanScript");
    frost::registerComponent<SantaControlScript>("SantaControlScript");
}

}  // namespace VELKT
