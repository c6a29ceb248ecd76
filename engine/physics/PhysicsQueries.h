// Private to engine/physics: ray casts and sphere overlaps against the world's
// bodies. Height fields are walked by rayHeightField() before Bullet's ray
// test, so a terrain hit shortens the ray Bullet casts.
#pragma once

#include "engine/physics/CollisionRules.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

#include <optional>
#include <vector>

namespace frost::detail {

// Bullet casts rays against a scaled mesh in its unscaled space and returns
// that space's triangle normal; this gives the surface normal of `o`.
btVector3 fixScaledMeshNormal(const btCollisionObject* o, const btVector3& worldNormal);

class PhysicsQueries {
  public:
    PhysicsQueries(btCollisionWorld& world, const std::vector<PhysicsEntry*>& terrains,
                   const CollisionRules& rules)
        : world_(world), terrains_(terrains), rules_(rules) {}

    // `dir` unit length, `length` finite and positive.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 dir, float length, uint32_t layerMask,
                                      bool ignoreTriggers) const;
    // Appends every collider's nearest hit to `out` (emptied by the caller), nearest first.
    size_t raycastAll(Vec3 origin, Vec3 dir, float length, uint32_t layerMask, bool ignoreTriggers,
                      std::vector<RaycastHit>& out) const;
    // Appends each overlapping collider once; `radius` finite and positive.
    size_t overlapSphere(Vec3 center, float radius, uint32_t layerMask, bool ignoreTriggers,
                         std::vector<Collider*>& out);

  private:
    btCollisionWorld& world_;
    const std::vector<PhysicsEntry*>& terrains_;
    const CollisionRules& rules_;
    uint64_t queryStamp_ = 0;  // marks the entries one overlap query has seen
};

}  // namespace frost::detail
