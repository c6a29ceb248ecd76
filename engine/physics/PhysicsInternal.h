// Private to engine/physics: what the world keeps per registered collider.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace frost::detail {

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic };

struct PhysicsEntry {
    uint32_t id = 0;    // unique per registration; keys overlap pairs
    uint32_t slot = 0;  // index in the world's entry list
    Collider* collider = nullptr;
    Object* object = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body this collider carries, or null
    const Object* owner = nullptr;   // colliders with the same owner never interact
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    bool terrain = false;       // a height field with a body: ray casts walk it themselves
    bool moved = false;         // moved in two different steps: kinematic from then on
    bool dirty = false;         // queued for a rebuild
    bool geometryDirty = true;  // shape dimensions changed
    bool wasActive = false;
    int layer = 0;
    int group = 0;              // the collider's collision group
    uint64_t version = 0;       // object's transformVersion() when last synced
    uint64_t lastMoveStep = 0;  // step count at the last move (or at joining)
    uint64_t queryStamp = 0;
    Vec3 scale{1.0f};  // lossy scale the shape was built with
    Vec3 shapeOrigin{
        0.0f};          // the Bullet shape's origin in collider space (terrain: mid of its box)
    Vec3 offset{0.0f};  // center + shapeOrigin, object space (times scale)
    btVector3 preVelocity{0, 0, 0};
    btVector3 preOrigin{0, 0, 0};
    float sweep = 0.0f;  // continuous collision: the smallest half extent of its shape, or 0
    std::string lastWarning;

    // Bullet, in destruction-safe order (body first, data last).
    std::vector<float> vertexData;
    std::vector<int> indexData;
    std::vector<float> heightData;
    int fieldX = 0, fieldZ = 0;              // height field samples (terrain)
    float fieldMin = 0.0f, fieldMax = 0.0f;  // its height range
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btTriangleInfoMap>
        edgeInfo;  // smooths contacts on inner edges of meshes and terrains
    std::unique_ptr<btCollisionShape> baseShape;  // unscaled BVH that `shape` wraps
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
};

inline PhysicsEntry* entryOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
}

inline btVector3 toBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 toVec(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Equal within float noise relative to the larger of 1 and a's size.
inline bool nearlyEqual(Vec3 a, Vec3 b) {
    Vec3 d = glm::abs(a - b);
    float tol = 1e-6f * std::max({1.0f, std::abs(a.x), std::abs(a.y), std::abs(a.z)});
    return d.x <= tol && d.y <= tol && d.z <= tol;
}

}  // namespace frost::detail
