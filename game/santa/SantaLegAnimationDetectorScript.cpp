/*
 * Turns trigger contacts with the terrain layer into single LegStomp calls, using legDown as a
 * latch between enter and exit.
 */
#include "game/santa/SantaLegAnimationDetectorScript.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"
#include "game/santa/SantaControlScript.h"

namespace VELKT {

void SantaLegAnimationDetectorScript::reflect(frost::Fields& f) {
    f("santa", santa)("legDown", legDown);
}

void SantaLegAnimationDetectorScript::fixedUpdate() {
    bool drawn = frost::ParticleSystem::drawn();
    // Compared first, so setEnabled is called just when the state has to change.
    if (frost::Collider* trigger = getComponent<frost::Collider>();
        trigger && trigger->enabled() != drawn)
        trigger->setEnabled(drawn);
}

void SantaLegAnimationDetectorScript::onTriggerEnter(const frost::TriggerEvent& e) {
    // While legDown is set, entering a further terrain collider causes no second stomp.
    if (e.layer != SantaControlScript::TERRAIN_LAYER || legDown) return;
    if (santa) santa->LegStomp(object().position());
    legDown = true;
}

void SantaLegAnimationDetectorScript::onTriggerExit(const frost::TriggerEvent& e) {
    if (e.layer == SantaControlScript::TERRAIN_LAYER) legDown = false;
}

}  // namespace VELKT
