/*
 * Registers the engine's render and particle components, then the environment behaviours, each
 * under a string equal to its class name. The particle set is needed because the candles and
 * fireflies hold references to particle systems.
 */
#include "game/environment/EnvironmentComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/environment/CandlesScript.h"
#include "game/environment/FireFliesParticlesScript.h"
#include "game/environment/FogManagementScript.h"
#include "game/environment/GraphicsMaterialChangerScript.h"
#include "game/environment/LanternLightScript.h"
#include "game/environment/ReflectionProbeManager.h"
#include "game/environment/ScreenshotCamera.h"
#include "game/environment/XMASEmissionMultiMeshScript.h"
#include "game/environment/XMASEmissionScript.h"

namespace VELKT {

void RegisterEnvironmentComponents() {
    // RegisterCameraComponents makes this same call, so a program that uses both functions runs it
    // twice. A new behaviour in this folder needs its own line below before scene files can load
    // it.
    frost::registerRenderComponents();
    frost::registerParticleComponents();
    frost::registerComponent<ReflectionProbeManager>("ReflectionProbeManager");
    frost::registerComponent<LanternLightScript>("LanternLightScript");
    frost::registerComponent<CandlesScript>("CandlesScript");
    frost::registerComponent<FireFliesParticlesScript>("FireFliesParticlesScript");
    frost::registerComponent<XMASEmissionScript>("XMASEmissionScript");
    frost::registerComponent<XMASEmissionMultiMeshScript>("XMASEmissionMultiMeshScript");
    frost::registerComponent<FogManagementScript>("FogManagementScript");
    frost::registerComponent<GraphicsMaterialChangerScript>("GraphicsMaterialChangerScript");
    frost::registerComponent<ScreenshotCamera>("ScreenshotCamera");
}

}  // namespace VELKT
