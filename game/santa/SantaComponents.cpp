/*
 * Registers in one call the engine and game component types that Santa's scenes need, each game
 * type under a text name. The call has to come before a scene that uses those names is loaded,
 * since the loader can create only what is registered.
 */
#include "game/santa/SantaComponents.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentType.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/santa/BubbleAreaScript.h"
#include "game/santa/BubbleParticleSFXScript.h"
#include "game/santa/FlareScript.h"
#include "game/santa/MeltingAreaScript.h"
#include "game/santa/SantaAnimationScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/SantaLegAnimationDetectorScript.h"
#include "game/santa/SantaPlayerInputScript.h"
#include "game/santa/SantaSnowmanDetectorScript.h"
#include "game/santa/SnowballScript.h"
#include "game/santa/WeaponScript.h"

namespace VELKT {

void RegisterSantaComponents() {
    // Santa's template and its projectiles carry these engine components.
    frost::registerRenderComponents();
    frost::registerParticleComponents();
    frost::registerAudioComponents();
    frost::registerAnimationComponents();
    // The string is what a scene file refers to, so a class renamed in code should keep its string
    // here, or existing files stop matching.
    frost::registerComponent<SantaControlScript>("SantaControlScript");
    frost::registerComponent<SantaSnowmanDetectorScript>("SantaSnowmanDetectorScript");
    frost::registerComponent<SantaLegAnimationDetectorScript>("SantaLegAnimationDetectorScript");
    frost::registerComponent<SantaPlayerInputScript>("SantaPlayerInputScript");
    frost::registerComponent<BubbleParticleSFXScript>("BubbleParticleSFXScript");
    frost::registerComponent<WeaponScript>("WeaponScript");
    frost::registerComponent<SnowballScript>("SnowballScript");
    frost::registerComponent<FlareScript>("FlareScript");
    frost::registerComponent<BubbleAreaScript>("BubbleAreaScript");
    frost::registerComponent<MeltingAreaScript>("MeltingAreaScript");
    // A further component of Santa's needs its header included above and its own line in this
    // list.
    frost::registerComponent<SantaAnimationScript>("SantaAnimationScript");
}

}  // namespace VELKT
