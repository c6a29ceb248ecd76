/*
 * Runs a pickup box from its appearance to its collection. It grows and spins on each physics step
 * until Santa's body touches it, then informs Santa and the level, leaves a burst effect behind
 * and destroys itself. The box's two colours tint both the idle particles and the burst.
 */
#include "game/level/PresentPickupScript.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsEvents.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/Leftovers.h"
#include "game/santa/SantaControlScript.h"

namespace VELKT {

void PresentPickupScript::reflect(frost::Fields& f) {
    f("pickupEffectParticles", pickupEffectParticles)("colorA", colorA)("colorB", colorB)(
        "pickupEffectTemplate", pickupEffectTemplate)("christmasTree", christmasTree);
}

namespace {

// Keeps the template's colour mode; the two colours are the box's.
void tint(frost::ParticleSystem& p, frost::Color a, frost::Color b) {
    p.main.startColor.colorMin = a;
    p.main.startColor.colorMax = b;
}

}  // namespace

void PresentPickupScript::awake() {
    // Starts at nothing so that fixedUpdate can grow it to full size.
    object().setLocalScale(frost::Vec3(0.0f));
}

void PresentPickupScript::start() {
    if (pickupEffectParticles) tint(*pickupEffectParticles, colorA, colorB);
}

void PresentPickupScript::fixedUpdate() {
    float dt = frost::Time::fixedDeltaTime();
    frost::Object& o = object();
    // One full turn per second, whatever the length of the physics step.
    o.setLocalRotation(o.localRotation() * frost::angleAxis(360.0f * dt, frost::kUp));
    o.setLocalScale(frost::moveTowards(o.localScale(), frost::Vec3(1.0f), dt));
}

// The destroying check stops a box that is already collected, but not yet removed, from being
// collected twice.
void PresentPickupScript::onTriggerEnter(const frost::TriggerEvent& e) {
    // Santa's own collider only: his wider sensing volumes are triggers.
    if (e.otherIsTrigger || !e.compareTag("Santa") || object().destroying()) return;
    auto* santa = e.getComponent<SantaControlScript>();
    if (!santa) return;
    santa->PresentPickup();
    // Has to happen while the box still exists, because the schedule finds its slot by this
    // object's address.
    if (LevelManagementScript* tree = christmasTree.get()) tree->PickupPickedUp(*this);
    frost::Scene& s = scene();
    frost::Vec3 at = object().position();
    if (pickupEffectTemplate) {
        frost::Object& effect = s.instantiate(*pickupEffectTemplate, at,
                                              frost::lookRotation(frost::kUp, frost::kForward));
        if (auto* p = effect.getComponent<frost::ParticleSystem>()) tint(*p, colorA, colorB);
        s.destroy(effect, EFFECT_LIFETIME);
    }
    // The idle effect lingers so its particles fade out.
    DetachParticles(pickupEffectParticles.get(), object(), EFFECT_LIFETIME);
    // Comes last, since the steps above still need the box's position, colours and particles.
    s.destroy(object());
}

}  // namespace VELKT
