// A rigid body on the object of a collider (the first enabled non-trigger
// collider of the object carries it; a trigger only when there is no other).
// Dynamic bodies move under gravity, contacts and velocity changes and write
// their pose back to the object after each step; kinematic bodies follow the
// object's transform. Teleporting the object (setting its transform) moves the
// body before the next step or query; velocity is kept.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace frost {

class Collider;
class PhysicsWorld;
namespace detail {
struct PhysicsEntry;
class BodySync;
}  // namespace detail

class Rigidbody final : public Component {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);  // settings and velocity, not the world registration
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);  // > 0
    // Linear drag: each step v *= 1 / (1 + drag * dt). 0 keeps velocity exactly.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Bounciness 0..1; a contact bounces with the larger of the two sides'.
    float restitution() const { return restitution_; }
    void setRestitution(float restitution);
    // Friction 0..; a contact uses the mean of the two sides' (colliders without a body: 0.5).
    float friction() const { return friction_; }
    void setFriction(float friction);
    // Resistance to rolling (Bullet's rolling friction): balls come to rest and
    // fall asleep instead of rolling on for ever. 0 rolls freely.
    float rollingFriction() const { return rollingFriction_; }
    void setRollingFriction(float friction);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Guard for fast small bodies (projectiles): after a step in which it moved
    // more than its half size, the path of its centre is checked with a ray so
    // it cannot pass through thin ground or walls. On by default.
    bool continuousCollision() const { return continuous_; }
    void setContinuousCollision(bool on);

    // World-space velocity in units per second; angular in radians per second.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 velocity);
    // Instantaneous change of velocity, independent of mass ("velocity change" mode).
    void addVelocityChange(Vec3 deltaVelocity);
    // Momentum change (divided by mass).
    void addImpulse(Vec3 impulse);
    // Force in mass * units / s^2 applied during the next step only.
    void addForce(Vec3 force);

    bool isSleeping() const;
    void wakeUp();

    // The collider carrying the body, or null when none is enabled.
    Collider* collider() const;

    void reflect(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    friend class detail::BodySync;
    void settingsChanged(bool rebuild);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float restitution_ = 0.0f;
    float friction_ = 0.5f;
    float rollingFriction_ = 0.02f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    bool continuous_ = true;
    // Held while no world body carries it; handed over when one does.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 force_{0.0f};
    PhysicsWorld* world_ = nullptr;
    detail::PhysicsEntry* entry_ = nullptr;  // the entry that carries it, or null
};

}  // namespace frost
