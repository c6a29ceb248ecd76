#include "game/santa/SantaComponents.h"

#include "engine/core/ComponentType.h"
#include "game/santa/AutoplayPlayer.h"
#include "game/santa/BubbleAreaScript.h"
#include "game/santa/FlareScript.h"
#include "game/santa/MeltingAreaScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/SantaSnowmanDetectorScript.h"
#include "game/santa/SnowballScript.h"
#include "game/santa/WeaponScript.h"

namespace VELKT {

void RegisterSantaComponents() {
    frost::registerComponent<SantaControlScript>("SantaControlScript");
    frost::registerComponent<SantaSnowmanDetectorScript>("SantaSnowmanDetectorScript");
    frost::registerComponent<WeaponScript>("WeaponScript");
    frost::registerComponent<SnowballScript>("SnowballScript");
    frost::registerComponent<FlareScript>("FlareScript");
    frost::registerComponent<BubbleAreaScript>("BubbleAreaScript");
    frost::registerComponent<MeltingAreaScript>("MeltingAreaScript");
    frost::registerComponent<AutoplayPlayer>("AutoplayPlayer");
}

}  // namespace VELKT
