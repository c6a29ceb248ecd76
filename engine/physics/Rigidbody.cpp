/*
 * Holds a body's settings and velocities and forwards them to the Bullet body while an entry
 * carries one. Setters store the value and, except for the drags, report it to the world through
 * settingsChanged, which does nothing while unregistered. Velocity and force calls go straight to
 * a dynamic Bullet body or, without one, into the held fields. Registration comes from onEnable
 * and ends in onDisable or the destructor; world_ and entry_ are never assigned here, only read.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace frost {

using detail::BodyKind;
using detail::toBt;
using detail::toVec;

// Velocities are read through the getters, so a copy of a moving body starts at its live speed
// rather than at the held value. Pending force_, world_ and entry_ keep their defaults: the copy
// is unregistered until it is enabled.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      restitution_(o.restitution_),
      friction_(o.friction_),
      rollingFriction_(o.rollingFriction_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      freezeRotation_(o.freezeRotation_),
      continuous_(o.continuous_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->remove(*this);
}

namespace {
// Null unless the entry carries a dynamic body. The test uses the entry's kind, not isKinematic_,
// because a setKinematic call reaches the Bullet body only when the world applies the rebuild.
btRigidBody* dynamicBody(detail::PhysicsEntry* e) {
    return e && e->body && e->kind == BodyKind::Dynamic ? e->body.get() : nullptr;
}
}  // namespace

void Rigidbody::setMass(float mass) {
    // The floor keeps the division in addImpulse finite: a mass of 0 is stored as 1e-6.
    mass = std::max(mass, 1e-6f);
    if (mass == mass_) return;
    mass_ = mass;
    settingsChanged(true);
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
}

void Rigidbody::setRestitution(float restitution) {
    restitution_ = clamp01(restitution);
    // Passes false because this is a material value: the body need not be rebuilt, as it is for
    // mass or gravity.
    settingsChanged(false);
}

void Rigidbody::setFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    settingsChanged(false);
}

void Rigidbody::setRollingFriction(float friction) {
    rollingFriction_ = std::max(friction, 0.0f);
    settingsChanged(false);
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    settingsChanged(true);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    settingsChanged(true);
}

void Rigidbody::setFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    settingsChanged(true);
}

void Rigidbody::setContinuousCollision(bool on) {
    if (on == continuous_) return;
    continuous_ = on;
    settingsChanged(true);
}

Vec3 Rigidbody::velocity() const {
    // Kinematic bodies also report Bullet's velocity; a static entry or a missing body falls back
    // to the held value.
    if (entry_ && entry_->body && entry_->kind != BodyKind::Static)
        return toVec(entry_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (btRigidBody* b = dynamicBody(entry_)) {
        b->setLinearVelocity(toBt(v));
        // A sleeping body is not integrated, so without waking it the new velocity would have no
        // effect.
        b->activate(true);
    } else if (!isKinematic_) {
        // Kept until a world body takes over; on a kinematic body without a dynamic entry the call
        // is dropped.
        velocity_ = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (entry_ && entry_->body && entry_->kind != BodyKind::Static)
        return toVec(entry_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 v) {
    if (btRigidBody* b = dynamicBody(entry_)) {
        b->setAngularVelocity(toBt(v));
        b->activate(true);
    } else if (!isKinematic_) {
        angularVelocity_ = v;
    }
}

void Rigidbody::addVelocityChange(Vec3 dv) {
    if (btRigidBody* b = dynamicBody(entry_)) {
        b->setLinearVelocity(b->getLinearVelocity() + toBt(dv));
        b->activate(true);
    } else if (!isKinematic_) {
        velocity_ += dv;
    }
}

void Rigidbody::addImpulse(Vec3 impulse) {
    // An impulse of 10 on a mass of 2 changes the velocity by 5.
    addVelocityChange(impulse / mass_);
}

void Rigidbody::addForce(Vec3 force) {
    if (btRigidBody* b = dynamicBody(entry_)) {
        b->applyCentralForce(toBt(force));
        b->activate(true);
    } else if (!isKinematic_) {
        // Adds up, so several calls before a body exists combine into one force.
        force_ += force;
    }
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = dynamicBody(entry_);
    // A body that is merely about to fall asleep still counts as awake.
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = dynamicBody(entry_)) b->activate(true);
}

Collider* Rigidbody::collider() const {
    return entry_ ? entry_->collider : nullptr;
}

void Rigidbody::reflect(Fields& f) {
    f("mass", mass_)("drag", drag_)("angularDrag", angularDrag_)("restitution", restitution_);
    f("friction", friction_)("rollingFriction", rollingFriction_);
    f("useGravity", useGravity_)("isKinematic", isKinematic_)("freezeRotation", freezeRotation_);
    f("continuousCollision", continuous_)("velocity", velocity_)("angularVelocity",
                                                                 angularVelocity_);
}

void Rigidbody::onEnable() {
    scene().system<PhysicsWorld>().add(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->remove(*this);
}

void Rigidbody::settingsChanged(bool rebuild) {
    if (world_) world_->bodyChanged(*this, rebuild);
}

}  // namespace frost
