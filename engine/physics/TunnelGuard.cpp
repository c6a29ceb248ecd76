/*
 * Checks the straight path of a body's centre over the last step and pulls the body back if a
 * solid lies on it. Terrains are cast first through rayHeightField, because GuardRay leaves them
 * out. Bullet's ray then runs only as far as the nearest terrain hit, so a solid it finds replaces
 * that hit. The body ends half its sweep off the surface, along the normal.
 */
#include "engine/physics/TunnelGuard.h"

#include "engine/physics/HeightFieldRay.h"
#include "engine/physics/PhysicsQueries.h"

namespace frost::detail {

namespace {

struct GuardRay final : btCollisionWorld::ClosestRayResultCallback {
    GuardRay(const CollisionRules& rules, const PhysicsEntry& self, const btVector3& from,
             const btVector3& to)
        : ClosestRayResultCallback(from, to), rules(rules), self(self) {}
    // Replaces Bullet's group and mask test with the game's own rules. Objects without an entry
    // let the ray through.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* o =
            entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return o && rules.blocks(self, *o) && !o->terrain;
    }
    const CollisionRules& rules;
    const PhysicsEntry& self;
};

}  // namespace

void guardTunneling(PhysicsEntry& e, btCollisionWorld& world,
                    const std::vector<PhysicsEntry*>& terrains, const CollisionRules& rules) {
    btRigidBody& b = *e.body;
    const btVector3 from = e.preOrigin, to = b.getWorldTransform().getOrigin();
    btVector3 motion = to - from;
    // Compares squares to spare a root: with a sweep of 0.5, a move of 0.4 stops here (0.16
    // against 0.25) and one of 0.6 goes on (0.36).
    if (motion.length2() <= btScalar(e.sweep) * btScalar(e.sweep)) return;
    btScalar fraction = 1;
    btVector3 normal(0, 1, 0);
    bool hit = false;
    for (const PhysicsEntry* t : terrains) {
        if (!rules.blocks(e, *t)) continue;
        btVector3 n;
        btScalar f = rayHeightField(*t, from, to, n);
        if (f >= 0 && f < fraction) {
            fraction = f;
            normal = n;
            hit = true;
        }
    }
    btVector3 end = from.lerp(to, fraction);
    GuardRay ray(rules, e, from, end);
    world.rayTest(from, end, ray);
    if (ray.hasHit()) {
        // The ray covered only the part up to the terrain hit, so its fraction is scaled back to
        // the whole path: terrain at 0.8 and a solid halfway along the ray give 0.4.
        fraction *= ray.m_closestHitFraction;
        normal = fixScaledMeshNormal(ray.m_collisionObject, ray.m_hitNormalWorld).normalized();
        hit = true;
    }
    if (!hit) return;
    btTransform t = b.getWorldTransform();
    t.setOrigin(from.lerp(to, fraction) + normal * btScalar(0.5f * e.sweep));
    b.setWorldTransform(t);
    // Without this the interpolated pose would still start from the far side of the surface.
    b.setInterpolationWorldTransform(t);
    // The body was moved by hand, so the broadphase box has to follow.
    world.updateSingleAabb(&b);
}

}  // namespace frost::detail
