// Private to engine/physics: the world's entries (one per collider) and their
// Bullet bodies, kept in step with colliders, rigid bodies and objects. A
// change is queued and applied before the next step or query; an object that
// moved syncs its body, and a static collider whose object moves in a second
// step becomes a kinematic body for good.
#pragma once

#include "engine/physics/PhysicsInternal.h"

#include <memory>
#include <vector>

namespace frost {
class PhysicsWorld;
}

namespace frost::detail {

class BodySync {
  public:
    BodySync(PhysicsWorld& owner, btDiscreteDynamicsWorld& world) : owner(owner), world(world) {}
    // Takes every body out of the world and tells the colliders and bodies.
    ~BodySync();
    BodySync(const BodySync&) = delete;
    BodySync& operator=(const BodySync&) = delete;

    // The enabled Rigidbody of `o` registered with this world, or null.
    Rigidbody* registeredBody(const Object& o) const;
    // Keeps a dynamic body's Bullet velocities on its Rigidbody.
    void saveVelocity(PhysicsEntry& e);
    // Recreates e's Bullet body from its collider, body and object as they are now.
    void rebuild(PhysicsEntry& e);
    // Decides which collider of `o` carries its body and rebuilds what changed.
    void assignBody(Object& o);
    // Queues e for a rebuild before the next step or query.
    void markDirty(PhysicsEntry& e);
    // Applies queued rebuilds and moved objects; inStep leaves the bounds of
    // active bodies to Bullet's step.
    void sync(bool inStep = false);

    PhysicsWorld& owner;
    btDiscreteDynamicsWorld& world;
    std::vector<std::unique_ptr<PhysicsEntry>> entries;
    std::vector<PhysicsEntry*> dirty;
    std::vector<Rigidbody*> rigidbodies;
    std::vector<PhysicsEntry*> terrains;  // entries with terrain set
    uint64_t stepCount = 0;

  private:
    const Object* ownerOf(const PhysicsEntry& e) const;
    btTransform poseOf(const PhysicsEntry& e) const;
    btCollisionShape* bodyShape(PhysicsEntry& e) const;
};

}  // namespace frost::detail
