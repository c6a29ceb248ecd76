/*
 * Moves a dropped present to its resting place and offers a free one to a carrier that touches its
 * trigger. While dropPosition is set, fixedUpdate brings the present closer on each physics step,
 * faster and faster; justDrop bars pickup for the whole drop. Disabling the component clears both,
 * so they hold for one drop only.
 */
#include "game/shared/PresentScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/shared/PresentCarrier.h"

namespace VELKT {

void PresentScript::reflect(frost::Fields& f) {
    f("trigger", trigger)("justDrop", justDrop)("pickupAudio", pickupAudio)("dropAudio", dropAudio);
}

void PresentScript::PlayPickedUp() {
    if (pickupAudio) pickupAudio->play();
    if (dropAudio) dropAudio->stop();
}

float PresentScript::HalfHeight() const {
    return trigger ? 0.5f * trigger->size().y * object().lossyScale().y : 0.0f;
}

void PresentScript::onEnable() {
    _speed = 0;
    // The trigger follows justDrop as it stands at this moment, so the flag must be set before
    // enabling.
    if (trigger) trigger->setEnabled(!justDrop);
    if (pickupAudio) pickupAudio->stop();
    if (dropAudio) dropAudio->play();
}

void PresentScript::onDisable() {
    _speed = 0;
    if (trigger) trigger->setEnabled(false);
    justDrop = false;
    dropPosition.reset();
}

void PresentScript::fixedUpdate() {
    if (dropPosition) {
        frost::Object& o = object();
        bool atPosition = glm::distance(o.position(), dropPosition->position) < 1e-5f;
        // A quaternion and its negative are the same rotation, so the absolute dot product is near
        // 1 for either.
        bool atRotation = std::fabs(glm::dot(o.rotation(), dropPosition->rotation)) > 1.0f - 1e-6f;
        if (!atPosition || !atRotation) {
            float dt = frost::Time::deltaTime();
            _speed += glm::length(scene().system<frost::PhysicsWorld>().gravity()) * dt;
            o.setPositionAndRotation(
                frost::moveTowards(o.position(), dropPosition->position, 2.0f * dt * _speed),
                frost::rotateTowards(o.rotation(), dropPosition->rotation, 90.0f * dt));
            return;
        }
        _speed = 0;
        dropPosition.reset();
    }
    // At rest, a justDrop present switches itself off, and onDisable then clears the flag for the
    // next use.
    if (justDrop) setEnabled(false);
}

void PresentScript::onTriggerEnter(const frost::TriggerEvent& e) {
    if (!enabled() || justDrop || !e.compareTag("Santa")) return;
    auto* santa = e.getComponent<PresentCarrier>();
    if (santa && santa->DroppedPresentPickup(*this)) {
        PlayPickedUp();
        setEnabled(false);
    }
}

}  // namespace VELKT
