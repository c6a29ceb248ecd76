/*
 * Answers ray casts and sphere overlaps by running Bullet's world tests with callbacks that filter
 * candidates through CollisionRules and turn hits back into colliders through entryOf(). Rays take
 * two paths: terrains_ is walked with rayHeightField(), while Bullet's ray test leaves terrain
 * entries out, so a height field is not hit twice. The closest-hit query casts Bullet's ray just
 * up to the nearest terrain hit; the collecting query runs the full ray both ways, then sorts.
 * Overlaps handle terrain like other shapes and stamp each entry found to report its collider
 * once.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/Collider.h"
#include "engine/physics/HeightFieldRay.h"

#include <algorithm>

namespace frost::detail {

namespace {

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const CollisionRules& rules, const btVector3& from, const btVector3& to,
               uint32_t mask, bool ignoreTriggers)
        : ClosestRayResultCallback(from, to),
          rules(rules),
          mask(mask),
          ignoreTriggers(ignoreTriggers) {}
    // Runs before the exact shape test, so a filtered body can neither be hit nor shorten the ray.
    // A proxy without an entry is refused as well.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return rules.acceptsForBulletRay(
            entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask,
            ignoreTriggers);
    }
    const CollisionRules& rules;
    uint32_t mask;
    bool ignoreTriggers;
};

struct AllRay final : btCollisionWorld::RayResultCallback {
    AllRay(const CollisionRules& rules, Vec3 from, Vec3 dir, float length, uint32_t mask,
           bool ignoreTriggers, std::vector<RaycastHit>& out)
        : rules(rules),
          from(from),
          dir(dir),
          length(length),
          mask(mask),
          ignoreTriggers(ignoreTriggers),
          out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return rules.acceptsForBulletRay(
            entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask,
            ignoreTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const PhysicsEntry* e = entryOf(r.m_collisionObject);
        if (!e) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        // The fraction is a distance only because dir has unit length: fraction 0.25 of a 40 long
        // ray is 10.
        float distance = float(r.m_hitFraction) * length;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        Vec3 normal = toVec(fixScaledMeshNormal(r.m_collisionObject, n));
        RaycastHit hit{from + dir * distance, normalized(normal), distance, e->collider, e->object};
        // One mesh can report several triangles. The search starts at `first`, so it replaces a
        // farther hit of the same collider from this query and leaves earlier contents of `out`
        // alone.
        for (size_t i = first; i < out.size(); ++i)
            if (out[i].collider == e->collider) {
                if (distance < out[i].distance) out[i] = hit;
                return m_closestHitFraction;
            }
        out.push_back(hit);
        // The returned value becomes the ray's new limit. m_closestHitFraction is not written
        // here, so it stays 1 and farther colliders are still reported.
        return m_closestHitFraction;  // 1: keep going
    }
    const CollisionRules& rules;
    Vec3 from, dir;
    float length;
    uint32_t mask;
    bool ignoreTriggers;
    std::vector<RaycastHit>& out;
    // Must stay declared after `out`: members are initialised in declaration order, and this reads
    // the list's size before the first hit is added.
    size_t first = out.size();
};

struct SphereOverlap final : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const CollisionRules& rules, const btCollisionObject* query, uint32_t mask,
                  bool ignoreTriggers, uint64_t stamp, std::vector<Collider*>& out)
        : rules(rules),
          query(query),
          mask(mask),
          ignoreTriggers(ignoreTriggers),
          stamp(stamp),
          out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return rules.accepts(entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)),
                             mask, ignoreTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap between the surfaces, so the pair is near but not
        // overlapping; exact touching counts.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
        PhysicsEntry* e = entryOf(other);
        // A pair can give several contact points. Comparing stamps finds repeats without searching
        // `out`, and nothing has to be reset after the query.
        if (e && e->queryStamp != stamp) {
            e->queryStamp = stamp;
            out.push_back(e->collider);
        }
        return 0;
    }
    const CollisionRules& rules;
    const btCollisionObject* query;
    uint32_t mask;
    bool ignoreTriggers;
    uint64_t stamp;
    std::vector<Collider*>& out;
};

}  // namespace

// Bullet casts rays against a scaled mesh in its unscaled space and returns
// that space's triangle normal; under non-uniform scale the surface normal
// needs the inverse scale.
btVector3 fixScaledMeshNormal(const btCollisionObject* o, const btVector3& worldNormal) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) return worldNormal;
    const btMatrix3x3& basis = o->getWorldTransform().getBasis();
    // The basis is a pure rotation, so its transpose is its inverse and brings the normal into the
    // mesh's own axes.
    btVector3 local = basis.transpose() * worldNormal;
    const btVector3& scale = shape->getLocalScaling();
    // With scale (2, 1, 1), an unscaled normal along (1, 1, 0) becomes (0.5, 1, 0), about (0.45,
    // 0.89, 0) once normalized: stretching a slope along x makes it flatter.
    local = btVector3(local.x() / scale.x(), local.y() / scale.y(), local.z() / scale.z());
    btVector3 n = basis * local;
    return n.fuzzyZero() ? worldNormal : n.normalized();
}

std::optional<RaycastHit> PhysicsQueries::raycast(Vec3 origin, Vec3 dir, float length,
                                                  uint32_t layerMask, bool ignoreTriggers) const {
    btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    // Height fields first: a hit there shortens the ray Bullet tests.
    const PhysicsEntry* best = nullptr;
    btScalar bestFraction = 1;
    btVector3 bestNormal(0, 1, 0);
    for (const PhysicsEntry* t : terrains_) {
        if (!rules_.accepts(t, layerMask, ignoreTriggers)) continue;
        btVector3 n;
        btScalar f = rayHeightField(*t, from, to, n);
        // Starting at fraction 1 and accepting equality keeps a hit exactly at the ray's end; of
        // two terrains at the same fraction the later one wins.
        if (f >= 0 && f <= bestFraction) {
            best = t;
            bestFraction = f;
            bestNormal = n;
        }
    }
    btVector3 end = best ? from.lerp(to, bestFraction) : to;
    ClosestRay cb(rules_, from, end, layerMask, ignoreTriggers);
    world_.rayTest(from, end, cb);
    if (const PhysicsEntry* e = cb.hasHit() ? entryOf(cb.m_collisionObject) : nullptr) {
        best = e;
        // Bullet's fraction refers to the shortened ray: a terrain at 0.5 and a body at 0.4 of
        // what is left give 0.2 of the full length. Without a terrain hit the factor is 1.
        bestFraction = cb.m_closestHitFraction * (bestFraction);
        bestNormal = fixScaledMeshNormal(cb.m_collisionObject, cb.m_hitNormalWorld);
    }
    if (!best) return std::nullopt;
    float distance = float(bestFraction) * length;
    return RaycastHit{origin + dir * distance, normalized(toVec(bestNormal)), distance,
                      best->collider, best->object};
}

size_t PhysicsQueries::raycastAll(Vec3 origin, Vec3 dir, float length, uint32_t layerMask,
                                  bool ignoreTriggers, std::vector<RaycastHit>& out) const {
    AllRay cb(rules_, origin, dir, length, layerMask, ignoreTriggers, out);
    btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    world_.rayTest(from, to, cb);
    for (const PhysicsEntry* t : terrains_) {
        if (!rules_.accepts(t, layerMask, ignoreTriggers)) continue;
        btVector3 n;
        btScalar f = rayHeightField(*t, from, to, n);
        // rayHeightField() stops at the first crossing, so a terrain adds at most one hit and
        // needs no duplicate check.
        if (f >= 0)
            out.push_back({origin + dir * (float(f) * length), toVec(n), float(f) * length,
                           t->collider, t->object});
    }
    // Sorts the whole list, so hits left in `out` by the caller would be mixed in and counted.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out.size();
}

size_t PhysicsQueries::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                     bool ignoreTriggers, std::vector<Collider*>& out) {
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    // The increment comes first, so the first query uses stamp 1 and differs from the 0 a new
    // entry starts with.
    SphereOverlap cb(rules_, &query, layerMask, ignoreTriggers, ++queryStamp_, out);
    world_.contactTest(&query, cb);
    return out.size();
}

}  // namespace frost::detail
