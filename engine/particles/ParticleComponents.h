// The particle module in one include.
#pragma once

#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystem.h"

namespace frost {

// Makes ParticleSystem and ParticleForceField loadable from scene files (same names).
void registerParticleComponents();

}  // namespace frost
