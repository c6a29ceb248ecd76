#include "game/level/PresentPickupScript.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsEvents.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"

namespace VELKT {

void PresentPickupScript::reflect(frost::Fields& f) {
    f("pickupEffectParticles", pickupEffectParticles)("colorA", colorA)("colorB", colorB)(
        "pickupEffectTemplate", pickupEffectTemplate)("christmasTree", christmasTree);
}

void PresentPickupScript::awake() { object().setLocalScale(frost::Vec3(0.0f)); }

void PresentPickupScript::update() {
    float dt = frost::Time::deltaTime();
    frost::Object& o = object();
    o.setLocalRotation(o.localRotation() * frost::angleAxis(360.0f * dt, frost::kUp));
    o.setLocalScale(frost::moveTowards(o.localScale(), frost::Vec3(1.0f), dt));
}

void PresentPickupScript::onTriggerEnter(const frost::TriggerEvent& e) {
    // Santa's own collider only: his wider sensing volumes are triggers.
    if (e.otherIsTrigger || !e.compareTag("Santa") || object().destroying()) return;
    auto* santa = e.getComponent<SantaControlScript>();
    if (!santa) return;
    santa->PresentPickup();
    if (LevelManagementScript* tree = christmasTree.get()) tree->PickupPickedUp(*this);
    frost::Scene& s = scene();
    frost::Vec3 at = object().position();
    if (pickupEffectTemplate) s.instantiate(*pickupEffectTemplate, at, frost::lookRotation(frost::kUp, frost::kForward));
    // The idle effect lingers so its particles fade out.
    if (frost::Object* idle = pickupEffectParticles.get(); idle && idle != &object() && idle->isChildOf(object())) {
        idle->setParent(nullptr, true);
        s.destroy(*idle, 4.0f);
    }
    s.destroy(object());
}

}  // namespace VELKT
