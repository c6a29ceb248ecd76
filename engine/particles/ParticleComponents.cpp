/*
 * Registers both particle components under the names scene files use.
 */
#include "engine/particles/ParticleComponents.h"

namespace frost {

void registerParticleComponents() {
    registerComponent<ParticleSystem>("ParticleSystem");
    registerComponent<ParticleForceField>("ParticleForceField");
}

}  // namespace frost
