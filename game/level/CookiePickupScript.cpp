/*
 * Spins a cookie, grows it from nothing to full size, and handles Santa touching it: the level
 * counts it, an effect is spawned, Santa reacts and the cookie goes.
 */
#include "game/level/CookiePickupScript.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsEvents.h"
#include "game/level/LevelManagementScript.h"
#include "game/level/PresentPickupScript.h"
#include "game/santa/SantaControlScript.h"

namespace VELKT {

void CookiePickupScript::reflect(frost::Fields& f) {
    f("pickupEffectTemplate", pickupEffectTemplate);
}

void CookiePickupScript::awake() {
    // Starts at zero scale; update() then grows it, and stops writing the scale once it is exactly
    // one.
    object().setLocalScale(frost::Vec3(0.0f));
}

void CookiePickupScript::update() {
    float dt = frost::Time::deltaTime();
    frost::Object& o = object();
    o.setLocalRotation(o.localRotation() * frost::angleAxis(360.0f * dt, frost::kUp));
    if (o.localScale() != frost::Vec3(1.0f))
        o.setLocalScale(frost::moveTowards(o.localScale(), frost::Vec3(1.0f), dt));
}

void CookiePickupScript::onTriggerEnter(const frost::TriggerEvent& e) {
    // The destroying() test keeps a second contact from counting a cookie that is already on its
    // way out.
    if (e.otherIsTrigger || !e.compareTag("Santa") || object().destroying()) return;
    // Only eaten while a level controller counts it.
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    if (!tree) return;
    tree->CookiePickiedUp();
    frost::Scene& s = scene();
    // The effect is an object of its own with its own lifetime, so it outlasts the cookie.
    if (pickupEffectTemplate)
        s.destroy(s.instantiate(*pickupEffectTemplate, object().position(),
                                frost::lookRotation(frost::kUp, frost::kForward)),
                  PresentPickupScript::EFFECT_LIFETIME);
    if (auto* santa = e.getComponent<SantaControlScript>()) {
        santa->Jump();
        santa->EatCookie();
    }
    s.destroy(object());
}

}  // namespace VELKT
