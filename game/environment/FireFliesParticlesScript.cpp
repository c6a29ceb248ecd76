/*
 * Keeps a firefly particle system in step with the level, setting its clock and emission every
 * frame. Emission is turned off on wake, so none appear before the first update, and stays off
 * without a level.
 */
#include "game/environment/FireFliesParticlesScript.h"

#include "engine/particles/ParticleSystem.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

void FireFliesParticlesScript::reflect(frost::Fields& f) {
    f("fireFlyParticles", fireFlyParticles);
}

void FireFliesParticlesScript::awake() {
    if (frost::ParticleSystem* p = fireFlyParticles.get()) p->emission.enabled = false;
}

void FireFliesParticlesScript::update() {
    frost::ParticleSystem* p = fireFlyParticles.get();
    if (!p) return;
    LevelContext* tree = LevelContext::Current();
    // They hover on in a paused menu, on the real clock.
    p->main.useUnscaledTime = !tree || tree->IsPaused();
    p->emission.enabled = tree && tree->IsNight();
}

}  // namespace VELKT
