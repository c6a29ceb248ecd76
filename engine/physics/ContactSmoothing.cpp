#include "engine/physics/ContactSmoothing.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace frost::detail {

namespace {

// Contacts bounce with the larger restitution and rub with the mean friction.
btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}
btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// A sphere's contact lies on the line from its centre along the normal; after
// the normal was smoothed, the point and depth are made to agree with it, so
// the several triangles a landing sphere touches push it straight back
// instead of spinning it.
void consolidateSphereContact(btManifoldPoint& cp, const btCollisionObjectWrapper* sphereWrap,
                              const btCollisionObjectWrapper* otherWrap) {
    auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    btScalar r = sphere->getRadius();
    btVector3 center = sphereWrap->getWorldTransform().getOrigin();
    const btVector3& n = cp.m_normalWorldOnB;  // from B towards A
    bool sphereIsA = (center - n * r - cp.m_positionWorldOnA).length2() <=
                     (center + n * r - cp.m_positionWorldOnB).length2();
    if (sphereIsA) {
        btScalar d = (center - cp.m_positionWorldOnB).dot(n) - r;
        btVector3 a = center - n * r;
        cp.m_positionWorldOnB = a - n * d;
        cp.m_positionWorldOnA = a;
        cp.m_distance1 = d;
        cp.m_localPointA = sphereWrap->getWorldTransform().invXform(cp.m_positionWorldOnA);
        cp.m_localPointB = otherWrap->getWorldTransform().invXform(cp.m_positionWorldOnB);
    } else {
        btScalar d = (cp.m_positionWorldOnA - center).dot(n) - r;
        btVector3 b = center + n * r;
        cp.m_positionWorldOnA = b + n * d;
        cp.m_positionWorldOnB = b;
        cp.m_distance1 = d;
        cp.m_localPointA = otherWrap->getWorldTransform().invXform(cp.m_positionWorldOnA);
        cp.m_localPointB = sphereWrap->getWorldTransform().invXform(cp.m_positionWorldOnB);
    }
}

// Contacts against the inside edges of a triangle surface use the surface's
// normal, so a ball does not get kicked sideways where two flat triangles meet.
bool adjustInternalEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0,
                         int index0, const btCollisionObjectWrapper* w1, int part1, int index1) {
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    int t0 = w0->getCollisionShape()->getShapeType(), t1 = w1->getCollisionShape()->getShapeType();
    if (t0 == SPHERE_SHAPE_PROXYTYPE && t1 == TRIANGLE_SHAPE_PROXYTYPE)
        consolidateSphereContact(cp, w0, w1);
    if (t1 == SPHERE_SHAPE_PROXYTYPE && t0 == TRIANGLE_SHAPE_PROXYTYPE)
        consolidateSphereContact(cp, w1, w0);
    return true;
}

}  // namespace

void installContactSmoothing() {
    gCalculateCombinedRestitutionCallback = &combinedRestitution;
    gCalculateCombinedFrictionCallback = &combinedFriction;
    gContactAddedCallback = &adjustInternalEdges;
}

}  // namespace frost::detail
