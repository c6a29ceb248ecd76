/*
 * Fills the component registry with the level's scripts, each tied to a text name, then calls the
 * registration functions of Santa, the camera, the environment and the sound effects. One call to
 * RegisterLevelComponents() therefore covers a whole level, and it has to come before the first
 * scene or template that uses these names is loaded.
 */
#include "game/level/LevelComponents.h"

#include "engine/core/ComponentType.h"
#include "game/camera/CameraComponents.h"
#include "game/environment/EnvironmentComponents.h"
#include "game/level/AutoplayPlayer.h"
#include "game/level/CookiePickupScript.h"
#include "game/level/LevelManagementScript.h"
#include "game/level/PresentPickupScript.h"
#include "game/level/StartupScript.h"
#include "game/santa/SantaComponents.h"
#include "game/sfx/SfxComponents.h"
#include "game/shared/PresentScript.h"
#include "game/snowmen/SnowmanAnimationScript.h"
#include "game/snowmen/SnowmanScript.h"

namespace VELKT {

void RegisterLevelComponents() {
    // The quoted name is the key and is separate from the C++ type: a class can be renamed freely,
    // but a changed string no longer matches files that hold the old one.
    frost::registerComponent<LevelManagementScript>("LevelManagementScript");
    frost::registerComponent<StartupScript>("StartupScript");
    frost::registerComponent<PresentScript>("PresentScript");
    frost::registerComponent<SnowmanScript>("SnowmanScript");
    frost::registerComponent<SnowmanAnimationScript>("SnowmanAnimationScript");
    frost::registerComponent<PresentPickupScript>("PresentPickupScript");
    frost::registerComponent<CookiePickupScript>("CookiePickupScript");
    frost::registerComponent<AutoplayPlayer>("AutoplayPlayer");
    RegisterSantaComponents();
    RegisterCameraComponents();
    RegisterEnvironmentComponents();
    SFX::RegisterSfxComponents();
}

}  // namespace VELKT
