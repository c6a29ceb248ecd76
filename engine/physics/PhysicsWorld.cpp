#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneGeometry.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsInternal.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace frost {

using detail::BodyKind;
using detail::entryOf;
using detail::PhysicsEntry;
using detail::toBt;
using detail::toQuat;
using detail::toVec;

namespace {

// A trigger pair starts overlapping at penetration (distance <= 0) and keeps
// overlapping up to this separation, so numeric noise at the rim cannot make
// a second enter/exit.
constexpr float kTriggerKeepDistance = 1e-3f;
// A kinematic body that jumps further than this between steps was teleported:
// it gets no velocity from the jump.
constexpr float kTeleportDistance = 2.0f;
constexpr float kMaxRayDistance = 1e5f;
constexpr float kDefaultFriction = 0.5f;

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

uint64_t pairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

bool nearlyEqual(Vec3 a, Vec3 b) {
    Vec3 d = glm::abs(a - b);
    float tol = 1e-6f * std::max({1.0f, std::abs(a.x), std::abs(a.y), std::abs(a.z)});
    return d.x <= tol && d.y <= tol && d.z <= tol;
}

const char* kindName(Collider::Kind k) {
    switch (k) {
        case Collider::Kind::Box:
            return "BoxCollider";
        case Collider::Kind::Sphere:
            return "SphereCollider";
        case Collider::Kind::Capsule:
            return "CapsuleCollider";
        case Collider::Kind::Mesh:
            return "MeshCollider";
        case Collider::Kind::Terrain:
            return "TerrainCollider";
    }
    return "Collider";
}

// Sends to the enabled, live components of an object; stops once the object
// is being destroyed (a callback may destroy it).
template <class Fn>
void sendTo(Object& o, Fn&& fn) {
    const auto& components = o.components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (o.destroying()) return;
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled() || c->destroying()) continue;
        fn(*c);
    }
}

// Ray against a height field entry, cell by cell from the ray's start, so the
// first hit ends the walk (Bullet's own walk visits every cell of the ray).
// Same triangles as Bullet's field: cells split along (x, z + 1)-(x + 1, z).
// Returns the fraction along from-to, or a negative value; normal faces `from`.
btScalar rayTerrain(const PhysicsEntry& e, const btVector3& from, const btVector3& to,
                    btVector3& normal) {
    const btCollisionShape* shape = e.body->getCollisionShape();
    const btVector3& ls = shape->getLocalScaling();
    const btTransform& tr = e.body->getWorldTransform();
    const btScalar w = btScalar(e.fieldX - 1), l = btScalar(e.fieldZ - 1);
    const btScalar mid = (e.fieldMin + e.fieldMax) * btScalar(0.5);
    // Grid space: x and z in cells, y in raw height units.
    auto toGrid = [&](const btVector3& p) {
        btVector3 q = tr.invXform(p);
        return btVector3(q.x() / ls.x() + w * btScalar(0.5), q.y() / ls.y() + mid,
                         q.z() / ls.z() + l * btScalar(0.5));
    };
    const btVector3 g0 = toGrid(from), d = toGrid(to) - g0;
    // Clip to the field's box.
    btScalar t0 = 0, t1 = 1;
    const btScalar lo[3] = {0, btScalar(e.fieldMin), 0}, hi[3] = {w, btScalar(e.fieldMax), l};
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < btScalar(1e-12)) {
            if (g0[a] < lo[a] || g0[a] > hi[a]) return -1;
            continue;
        }
        btScalar ta = (lo[a] - g0[a]) / d[a], tb = (hi[a] - g0[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return -1;
    }
    const float* h = e.heightData.data();
    const int nx = e.fieldX;
    auto vertex = [&](int x, int z) { return btVector3(btScalar(x), h[z * nx + x], btScalar(z)); };
    btScalar best = -1;
    btVector3 bestNormal(0, 1, 0);
    auto triangle = [&](const btVector3& a, const btVector3& b, const btVector3& c) {
        // Moller-Trumbore, both faces.
        btVector3 e1 = b - a, e2 = c - a, p = d.cross(e2);
        btScalar det = e1.dot(p);
        if (std::abs(det) < btScalar(1e-12)) return;
        btScalar inv = 1 / det;
        btVector3 s = g0 - a;
        btScalar u = s.dot(p) * inv;
        if (u < -1e-6f || u > 1 + 1e-6f) return;
        btVector3 q = s.cross(e1);
        btScalar v = d.dot(q) * inv;
        if (v < -1e-6f || u + v > 1 + 1e-6f) return;
        btScalar t = e2.dot(q) * inv;
        if (t < 0 || t > 1 || (best >= 0 && t >= best)) return;
        best = t;
        bestNormal = e1.cross(e2);
    };
    btVector3 p = g0 + d * t0;
    int ix = std::clamp(int(std::floor(p.x())), 0, e.fieldX - 2);
    int iz = std::clamp(int(std::floor(p.z())), 0, e.fieldZ - 2);
    const int sx = d.x() > 0 ? 1 : -1, sz = d.z() > 0 ? 1 : -1;
    const btScalar big = BT_LARGE_FLOAT;
    btScalar dx = std::abs(d.x()) > btScalar(1e-12) ? 1 / std::abs(d.x()) : big;
    btScalar dz = std::abs(d.z()) > btScalar(1e-12) ? 1 / std::abs(d.z()) : big;
    btScalar nextX = dx < big ? (btScalar(ix + (sx > 0 ? 1 : 0)) - g0.x()) / d.x() : big;
    btScalar nextZ = dz < big ? (btScalar(iz + (sz > 0 ? 1 : 0)) - g0.z()) / d.z() : big;
    for (int guard = 0; guard < e.fieldX + e.fieldZ + 4; ++guard) {
        triangle(vertex(ix, iz), vertex(ix, iz + 1), vertex(ix + 1, iz));
        triangle(vertex(ix + 1, iz), vertex(ix, iz + 1), vertex(ix + 1, iz + 1));
        btScalar cellExit = std::min(nextX, nextZ);
        if (best >= 0 && best <= cellExit + btScalar(1e-6)) break;
        if (cellExit > t1) break;
        if (nextX < nextZ) {
            ix += sx;
            nextX += dx;
        } else {
            iz += sz;
            nextZ += dz;
        }
        if (ix < 0 || iz < 0 || ix > e.fieldX - 2 || iz > e.fieldZ - 2) break;
    }
    if (best < 0) return -1;
    // Grid to shape space scales by ls: normals by its inverse.
    btVector3 n(bestNormal.x() / ls.x(), bestNormal.y() / ls.y(), bestNormal.z() / ls.z());
    n = tr.getBasis() * n;
    if (n.dot(to - from) > 0) n = -n;
    normal = n.normalized();
    return best;
}

// Bullet casts rays against a scaled mesh in its unscaled space and returns
// that space's triangle normal; under non-uniform scale the surface normal
// needs the inverse scale.
btVector3 fixScaledMeshNormal(const btCollisionObject* o, const btVector3& worldNormal) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) return worldNormal;
    const btMatrix3x3& basis = o->getWorldTransform().getBasis();
    btVector3 local = basis.transpose() * worldNormal;
    const btVector3& scale = shape->getLocalScaling();
    local = btVector3(local.x() / scale.x(), local.y() / scale.y(), local.z() / scale.z());
    btVector3 n = basis * local;
    return n.fuzzyZero() ? worldNormal : n.normalized();
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Filter final : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const PhysicsEntry* a =
                entryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
            const PhysicsEntry* b =
                entryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
            if (!a || !b) return true;
            return impl->interacts(*a, *b);
        }
    };

    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint32_t idA = 0, idB = 0;
        bool trigger = false;
        bool notifiedA = false, notifiedB = false;  // enter delivered to that side
        uint64_t seen = 0;                          // last step it touched
    };

    enum class EventType : uint8_t { Enter, Exit, Collide };
    struct Event {
        EventType type;
        bool selfIsA;
        Collider* self;
        Collider* other;
        uint32_t selfId, otherId;
        uint64_t key;
        Vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
        int contacts = 0;
    };

    explicit Impl(PhysicsWorld& w) : owner(w) {
        filter.impl = this;
        matrix.fill(0xffffffffu);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);  // statics are updated when they move
        // Swept bodies are guarded by a ray after each step (see guardTunneling).
        world.getDispatchInfo().m_useContinuous = false;
    }

    ~Impl() {
        for (auto& e : entries) {
            if (e->body) world.removeRigidBody(e->body.get());
            e->collider->world_ = nullptr;
            e->collider->entry_ = nullptr;
        }
        for (Rigidbody* rb : rigidbodies) {
            rb->world_ = nullptr;
            rb->entry_ = nullptr;
        }
    }

    bool interacts(const PhysicsEntry& a, const PhysicsEntry& b) const {
        if (a.owner == b.owner) return false;
        if (!((matrix[a.layer & 31] >> (b.layer & 31)) & 1u)) return false;
        if (a.kind == BodyKind::Static && b.kind == BodyKind::Static) return false;
        // Solid pairs need a dynamic body, or two kinematic ones (two walking
        // agents bumping into each other); kinematic against static solid is nothing.
        if (!a.trigger && !b.trigger && a.kind != BodyKind::Dynamic &&
            b.kind != BodyKind::Dynamic &&
            (a.kind == BodyKind::Static || b.kind == BodyKind::Static))
            return false;
        return true;
    }

    bool accepts(const PhysicsEntry* e, uint32_t mask, bool ignoreTriggers) const {
        return e && ((mask >> (e->layer & 31)) & 1u) && !(ignoreTriggers && e->trigger);
    }
    // What Bullet's ray test sees: height fields are walked by rayTerrain().
    bool acceptsForBulletRay(const PhysicsEntry* e, uint32_t mask, bool ignoreTriggers) const {
        return accepts(e, mask, ignoreTriggers) && !e->terrain;
    }

    PhysicsWorld& owner;
    Filter filter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::array<uint32_t, 32> matrix{};
    std::vector<std::unique_ptr<PhysicsEntry>> entries;
    std::vector<PhysicsEntry*> dirty;
    std::vector<Rigidbody*> rigidbodies;
    std::vector<PhysicsEntry*> terrains;  // entries with terrain set
    std::unordered_map<uint64_t, Pair> pairs;
    std::vector<Event> events;  // one step's, reused
    uint32_t nextId = 1;
    uint64_t stepCount = 0;
    uint64_t queryStamp = 0;
    bool stepping = false;

    // --- bodies -----------------------------------------------------------

    Rigidbody* registeredBody(const Object& o) const {
        for (auto& c : o.components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->world_ == &owner) return rb;
        return nullptr;
    }

    const Object* ownerOf(const PhysicsEntry& e) const {
        // The nearest object up the hierarchy with a body, else the object itself.
        for (const Object* o = e.object; o; o = o->parent())
            if (o->getComponent<Rigidbody>()) return o;
        return e.object;
    }

    void saveVelocity(PhysicsEntry& e) {
        if (e.body && e.kind == BodyKind::Dynamic && e.rigidbody) {
            e.rigidbody->velocity_ = toVec(e.body->getLinearVelocity());
            e.rigidbody->angularVelocity_ = toVec(e.body->getAngularVelocity());
        }
    }

    btTransform poseOf(const PhysicsEntry& e) const {
        Vec3 p = e.object->position();
        Quat r = e.object->rotation();
        Vec3 origin = p + r * (e.scale * e.offset);
        return btTransform(toBt(r), toBt(origin));
    }

    // Each distinct problem of an entry is written once.
    void warnOnce(PhysicsEntry& e, const std::string& what) {
        if (e.lastWarning == what) return;
        e.lastWarning = what;
        log::warning(std::string(kindName(e.collider->kind())) + " on " + e.object->path() + ": " +
                     what);
    }

    // Builds e.shape for e.scale; false when the collider has no usable shape.
    bool buildShape(PhysicsEntry& e) {
        Collider& c = *e.collider;
        Vec3 s = glm::abs(e.scale);
        e.shapeOrigin = Vec3(0.0f);
        e.shape.reset();
        e.edgeInfo.reset();
        switch (c.kind()) {
            case Collider::Kind::Box: {
                Vec3 h =
                    glm::max(glm::abs(static_cast<BoxCollider&>(c).size()) * s * 0.5f, Vec3(1e-4f));
                auto box = std::make_unique<btBoxShape>(toBt(h));
                box->setMargin(
                    std::min(btScalar(0.04), btScalar(0.1f * std::min({h.x, h.y, h.z}))));
                e.shape = std::move(box);
                break;
            }
            case Collider::Kind::Sphere: {
                float r =
                    std::abs(static_cast<SphereCollider&>(c).radius()) * std::max({s.x, s.y, s.z});
                e.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
                break;
            }
            case Collider::Kind::Capsule: {
                auto& cap = static_cast<CapsuleCollider&>(c);
                int axis = int(cap.direction());
                float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
                float r = std::max(std::abs(cap.radius()) * across, 1e-4f);
                float h = std::max(std::abs(cap.height()) * s[axis], 2.0f * r);
                float cylinder = h - 2.0f * r;
                if (axis == 0)
                    e.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
                else if (axis == 2)
                    e.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
                else
                    e.shape = std::make_unique<btCapsuleShape>(r, cylinder);
                break;
            }
            case Collider::Kind::Mesh: {
                auto& mesh = static_cast<MeshCollider&>(c);
                const auto& v = mesh.vertices();
                const auto& idx = mesh.indices();
                if (v.empty()) return false;  // not set up yet: no body, nothing to say
                if (mesh.convex()) {
                    if (v.size() < 4) {
                        warnOnce(e, "a convex mesh needs at least 4 vertices");
                        return false;
                    }
                    auto hull = std::make_unique<btConvexHullShape>();
                    for (Vec3 p : v) hull->addPoint(toBt(p * e.scale), false);
                    hull->recalcLocalAabb();
                    hull->setMargin(btScalar(0.004));
                    e.baseShape.reset();
                    e.meshInterface.reset();
                    e.shape = std::move(hull);
                    break;
                }
                if (e.geometryDirty || !e.baseShape) {
                    e.baseShape.reset();
                    e.meshInterface.reset();
                    e.vertexData.clear();
                    e.indexData.clear();
                    auto n = int32_t(v.size());
                    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                        int32_t a = idx[t], b = idx[t + 1], d = idx[t + 2];
                        if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
                        e.indexData.insert(e.indexData.end(), {a, b, d});
                    }
                    if (e.indexData.empty()) {
                        warnOnce(e, "mesh without valid triangles");
                        return false;
                    }
                    for (Vec3 p : v) e.vertexData.insert(e.vertexData.end(), {p.x, p.y, p.z});
                    e.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                        int(e.indexData.size() / 3), e.indexData.data(), int(3 * sizeof(int)),
                        int(v.size()), e.vertexData.data(), int(3 * sizeof(float)));
                    e.baseShape =
                        std::make_unique<btBvhTriangleMeshShape>(e.meshInterface.get(), true);
                }
                auto* bvh = static_cast<btBvhTriangleMeshShape*>(e.baseShape.get());
                e.edgeInfo = std::make_unique<btTriangleInfoMap>();
                btGenerateInternalEdgeInfo(bvh, e.edgeInfo.get());
                if (nearlyEqual(e.scale, Vec3(1.0f))) {
                    // The body uses the BVH itself; keep ownership in baseShape.
                    e.shape.reset();
                } else {
                    e.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh, toBt(e.scale));
                }
                break;
            }
            case Collider::Kind::Terrain: {
                auto& t = static_cast<TerrainCollider&>(c);
                int rx = t.resolutionX(), rz = t.resolutionZ();
                if (t.heights().empty()) return false;  // not set up yet
                if (rx < 2 || rz < 2 || t.heights().size() != size_t(rx) * size_t(rz) ||
                    !(t.size().x > 0) || !(t.size().y > 0)) {
                    warnOnce(e, "no valid height field");
                    return false;
                }
                e.heightData = t.heights();
                auto [lo, hi] = std::minmax_element(e.heightData.begin(), e.heightData.end());
                float minH = *lo, maxH = *hi;
                e.fieldX = rx;
                e.fieldZ = rz;
                e.fieldMin = minH;
                e.fieldMax = maxH;
                auto field = std::make_unique<btHeightfieldTerrainShape>(
                    rx, rz, e.heightData.data(), minH, maxH, 1, false);
                float sx = t.size().x / float(rx - 1), sz = t.size().y / float(rz - 1);
                field->setLocalScaling(btVector3(sx * s.x, s.y, sz * s.z));
                field->buildAccelerator();
                e.edgeInfo = std::make_unique<btTriangleInfoMap>();
                btGenerateInternalEdgeInfo(field.get(), e.edgeInfo.get());
                e.shapeOrigin = Vec3(t.size().x * 0.5f, (minH + maxH) * 0.5f, t.size().y * 0.5f);
                e.shape = std::move(field);
                break;
            }
        }
        e.geometryDirty = false;
        return true;
    }

    btCollisionShape* bodyShape(PhysicsEntry& e) const {
        return e.shape ? e.shape.get() : e.baseShape.get();
    }

    // Recreates e's Bullet body from its collider, body and object as they are now.
    void rebuild(PhysicsEntry& e) {
        saveVelocity(e);
        if (e.body) {
            world.removeRigidBody(e.body.get());
            e.body.reset();
        }
        if (e.terrain) {
            std::erase(terrains, &e);
            e.terrain = false;
        }
        Object& o = *e.object;
        e.layer = o.layer();
        e.version = o.transformVersion();
        e.owner = ownerOf(e);
        e.trigger = e.collider->isTrigger();
        Vec3 scale = o.lossyScale();
        if (e.geometryDirty || !bodyShape(e) || !nearlyEqual(scale, e.scale)) {
            e.scale = scale;
            if (!buildShape(e)) {
                e.shape.reset();
                e.baseShape.reset();
                return;
            }
        }
        e.offset = e.collider->center() + e.shapeOrigin;
        Rigidbody* rb = e.rigidbody;
        Collider::Kind ck = e.collider->kind();
        bool concave =
            ck == Collider::Kind::Terrain ||
            (ck == Collider::Kind::Mesh && !static_cast<MeshCollider*>(e.collider)->convex());
        if (rb) {
            e.kind = rb->isKinematic_ ? BodyKind::Kinematic : BodyKind::Dynamic;
            if (e.kind == BodyKind::Dynamic && concave) {
                warnOnce(e, "a dynamic body needs a convex shape; it stays kinematic");
                e.kind = BodyKind::Kinematic;
            }
        } else {
            e.kind = e.moved ? BodyKind::Kinematic : BodyKind::Static;
        }

        btCollisionShape* shape = bodyShape(e);
        btScalar mass = 0;
        btVector3 inertia(0, 0, 0);
        if (e.kind == BodyKind::Dynamic) {
            mass = rb->mass_;
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = poseOf(e);
        info.m_friction = rb ? rb->friction_ : kDefaultFriction;
        info.m_restitution = rb ? rb->restitution_ : 0.0f;
        info.m_rollingFriction = rb ? rb->rollingFriction_ : 0.0f;
        info.m_linearDamping = 0;  // drag is applied by the world, engine-style
        info.m_angularDamping = 0;
        e.body = std::make_unique<btRigidBody>(info);
        btRigidBody& b = *e.body;
        b.setUserPointer(&e);
        int flags = b.getCollisionFlags();
        if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (e.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (e.edgeInfo) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        b.setCollisionFlags(flags);
        if (e.kind == BodyKind::Kinematic) b.setActivationState(DISABLE_DEACTIVATION);
        if (e.kind == BodyKind::Dynamic) {
            // No gyroscopic term (as game engines do): it costs every step and
            // only matters for fast spinning long bodies.
            b.setFlags(b.getFlags() & ~(BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY |
                                        BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                        BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT));
            if (!rb->useGravity_) b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (rb->freezeRotation_) b.setAngularFactor(0);
            e.sweep = 0;
            if (rb->continuous_) {
                btVector3 lo, hi;
                shape->getAabb(btTransform::getIdentity(), lo, hi);
                btVector3 ext = (hi - lo) * btScalar(0.5);
                e.sweep = float(std::min({ext.x(), ext.y(), ext.z()}));
            }
        }
        world.addRigidBody(&b, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        if (e.collider->kind() == Collider::Kind::Terrain) {
            e.terrain = true;
            terrains.push_back(&e);
        }
        if (e.kind == BodyKind::Dynamic) {
            if (!rb->useGravity_) b.setGravity(btVector3(0, 0, 0));
            b.setLinearVelocity(toBt(rb->velocity_));
            b.setAngularVelocity(rb->freezeRotation_ ? btVector3(0, 0, 0)
                                                     : toBt(rb->angularVelocity_));
            if (rb->force_ != Vec3(0.0f)) b.applyCentralForce(toBt(rb->force_));
            rb->force_ = Vec3(0.0f);
            b.activate(true);
        }
    }

    // Decides which collider of `o` carries its body and rebuilds what changed.
    void assignBody(Object& o) {
        Rigidbody* rb = registeredBody(o);
        PhysicsEntry* carrier = nullptr;
        PhysicsEntry* firstTrigger = nullptr;
        std::vector<PhysicsEntry*> mine;
        for (auto& c : o.components()) {
            auto* col = dynamic_cast<Collider*>(c.get());
            if (!col || !col->entry_ || col->world_ != &owner) continue;
            mine.push_back(col->entry_);
            if (!rb || carrier) continue;
            if (!col->isTrigger())
                carrier = col->entry_;
            else if (!firstTrigger)
                firstTrigger = col->entry_;
        }
        if (!carrier) carrier = firstTrigger;
        for (PhysicsEntry* e : mine) {
            Rigidbody* want = e == carrier ? rb : nullptr;
            if (e->rigidbody == want) continue;
            saveVelocity(*e);
            if (e->rigidbody && e->rigidbody->entry_ == e) e->rigidbody->entry_ = nullptr;
            if (e->kind == BodyKind::Dynamic) e->moved = true;  // it has been moving
            e->rigidbody = want;
            rebuild(*e);
        }
        if (rb) rb->entry_ = carrier;
    }

    void markDirty(PhysicsEntry& e) {
        if (e.dirty) return;
        e.dirty = true;
        dirty.push_back(&e);
    }

    // --- sync ---------------------------------------------------------------

    void sync(bool inStep = false) {
        if (!dirty.empty()) {
            auto list = std::move(dirty);
            dirty.clear();
            for (PhysicsEntry* e : list) {
                e->dirty = false;
                rebuild(*e);
            }
        }
        for (auto& up : entries) {
            PhysicsEntry& e = *up;
            const Object& o = *e.object;
            uint64_t v = o.transformVersion();
            if (v == e.version && o.layer() == e.layer) continue;
            if (!e.body) {
                e.version = v;
                e.layer = o.layer();
                continue;
            }
            if (o.layer() != e.layer) {
                rebuild(e);  // the broadphase filters pairs by layer when they form
                continue;
            }
            e.version = v;
            if (e.kind == BodyKind::Static) {
                // Placed again before any step passed: still static. Moving in
                // a later step too makes it a kinematic body for good.
                if (e.lastMoveStep != stepCount) {
                    e.moved = true;
                    rebuild(e);
                    continue;
                }
            }
            e.lastMoveStep = stepCount;
            if (!nearlyEqual(o.lossyScale(), e.scale)) {
                rebuild(e);
                continue;
            }
            btTransform t = poseOf(e);
            btRigidBody& b = *e.body;
            b.setWorldTransform(t);
            if (e.kind == BodyKind::Dynamic) {
                b.setInterpolationWorldTransform(t);
                b.activate(true);
            } else if (e.kind == BodyKind::Static ||
                       (t.getOrigin() - b.getInterpolationWorldTransform().getOrigin()).length2() >
                           kTeleportDistance * kTeleportDistance) {
                b.setInterpolationWorldTransform(t);
            }
            // Bullet refreshes the bounds of active bodies when it steps; the rest
            // (and everything before a query) is done here.
            if (!inStep || !b.isActive()) world.updateSingleAabb(&b);
        }
    }

    // --- continuous collision -----------------------------------------------------

    // A body that moved more than its half size in the step may have crossed a
    // surface between two steps (a projectile through the ground or a thin
    // wall). The path of its centre is cast as a ray against the static and
    // kinematic solids it meets; on a hit the body goes back to just before
    // the surface, keeping its velocity, and the next step makes the contact.
    // (Cheaper than Bullet's swept convex casts, which are off.)
    struct GuardRay final : btCollisionWorld::ClosestRayResultCallback {
        GuardRay(const Impl& impl, const PhysicsEntry& self, const btVector3& from,
                 const btVector3& to)
            : ClosestRayResultCallback(from, to), impl(impl), self(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const PhysicsEntry* o =
                entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return o && impl.blocks(self, *o) && !o->terrain;
        }
        const Impl& impl;
        const PhysicsEntry& self;
    };

    bool blocks(const PhysicsEntry& self, const PhysicsEntry& o) const {
        return &o != &self && !o.trigger && o.kind != BodyKind::Dynamic && interacts(self, o);
    }

    void guardTunneling(PhysicsEntry& e) {
        btRigidBody& b = *e.body;
        const btVector3 from = e.preOrigin, to = b.getWorldTransform().getOrigin();
        btVector3 motion = to - from;
        if (motion.length2() <= btScalar(e.sweep) * btScalar(e.sweep)) return;
        btScalar fraction = 1;
        btVector3 normal(0, 1, 0);
        bool hit = false;
        for (const PhysicsEntry* t : terrains) {
            if (!blocks(e, *t)) continue;
            btVector3 n;
            btScalar f = rayTerrain(*t, from, to, n);
            if (f >= 0 && f < fraction) {
                fraction = f;
                normal = n;
                hit = true;
            }
        }
        btVector3 end = from.lerp(to, fraction);
        GuardRay ray(*this, e, from, end);
        world.rayTest(from, end, ray);
        if (ray.hasHit()) {
            fraction *= ray.m_closestHitFraction;
            normal = fixScaledMeshNormal(ray.m_collisionObject, ray.m_hitNormalWorld).normalized();
            hit = true;
        }
        if (!hit) return;
        btTransform t = b.getWorldTransform();
        t.setOrigin(from.lerp(to, fraction) + normal * btScalar(0.5f * e.sweep));
        b.setWorldTransform(t);
        b.setInterpolationWorldTransform(t);
        world.updateSingleAabb(&b);
    }

    // --- events ---------------------------------------------------------------

    Vec3 velocityOf(const PhysicsEntry& e) const {
        if (!e.body || e.kind == BodyKind::Static) return Vec3(0.0f);
        if (e.kind == BodyKind::Dynamic) return toVec(e.preVelocity);
        return toVec(e.body->getLinearVelocity());
    }

    void collectEvents() {
        events.clear();
        std::vector<Event> exits;
        const uint64_t stamp = stepCount;
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int contacts = m->getNumContacts();
            if (contacts == 0) continue;
            PhysicsEntry* ea = entryOf(m->getBody0());
            PhysicsEntry* eb = entryOf(m->getBody1());
            if (!ea || !eb) continue;
            int deepest = 0;
            btScalar minDistance = m->getContactPoint(0).getDistance();
            for (int j = 1; j < contacts; ++j)
                if (m->getContactPoint(j).getDistance() < minDistance) {
                    minDistance = m->getContactPoint(j).getDistance();
                    deepest = j;
                }
            bool trigger = ea->trigger || eb->trigger;
            // Solid pairs touch within the contact threshold; this also skips the
            // predictive contacts of swept bodies, which report the gap they close.
            btScalar touch = trigger ? btScalar(0) : m->getContactBreakingThreshold();
            btScalar keep = trigger ? btScalar(kTriggerKeepDistance) : touch;
            uint64_t key = pairKey(ea->id, eb->id);
            auto it = pairs.find(key);
            if (it != pairs.end()) {
                if (minDistance <= keep) it->second.seen = stamp;
                continue;
            }
            if (minDistance > touch) continue;
            Pair p;
            p.a = ea->collider;
            p.b = eb->collider;
            p.idA = ea->id;
            p.idB = eb->id;
            p.trigger = trigger;
            p.seen = stamp;
            pairs.emplace(key, p);
            if (trigger) {
                events.push_back(
                    {EventType::Enter, true, ea->collider, eb->collider, ea->id, eb->id, key});
                events.push_back(
                    {EventType::Enter, false, eb->collider, ea->collider, eb->id, ea->id, key});
                continue;
            }
            const btManifoldPoint& cp = m->getContactPoint(deepest);
            // Half way through the overlap (A's point is B's plus the normal times the distance).
            Vec3 point = toVec(cp.getPositionWorldOnB() +
                               cp.m_normalWorldOnB * (cp.getDistance() * btScalar(0.5)));
            Vec3 normalOnB = glm::normalize(toVec(cp.m_normalWorldOnB));  // from B towards A
            Vec3 relative = velocityOf(*ea) - velocityOf(*eb);
            Event a{EventType::Collide, true, ea->collider, eb->collider, ea->id, eb->id, key};
            a.point = point;
            a.normal = normalOnB;
            a.relativeVelocity = relative;
            a.contacts = contacts;
            Event b{EventType::Collide, false, eb->collider, ea->collider, eb->id, ea->id, key};
            b.point = point;
            b.normal = -normalOnB;
            b.relativeVelocity = -relative;
            b.contacts = contacts;
            events.push_back(a);
            events.push_back(b);
        }
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            if (p.seen == stamp) {
                ++it;
                continue;
            }
            if (p.trigger) appendExits(p, it->first, exits);
            it = pairs.erase(it);
        }
        // Exits first: a collider that left one trigger and entered another hears it in that order.
        events.insert(events.begin(), exits.begin(), exits.end());
    }

    static void appendExits(const Pair& p, uint64_t key, std::vector<Event>& out) {
        if (p.notifiedA) out.push_back({EventType::Exit, true, p.a, p.b, p.idA, p.idB, key});
        if (p.notifiedB) out.push_back({EventType::Exit, false, p.b, p.a, p.idB, p.idA, key});
    }

    static bool registered(const Collider* c, uint32_t id) {
        return c->entry_ && c->entry_->id == id;
    }

    void deliver(const Event& ev) {
        Collider& self = *ev.self;
        Collider& other = *ev.other;
        Object& receiver = self.object();
        if (receiver.destroying() || self.destroying()) return;
        if (ev.type != EventType::Exit) {
            // Both still in the world as they were when the step found the pair.
            if (!registered(ev.self, ev.selfId) || !registered(ev.other, ev.otherId)) return;
        }
        Object& o = other.object();
        if (ev.type == EventType::Collide) {
            CollisionEvent ce;
            ce.self = &self;
            ce.other = &other;
            ce.object = &o;
            ce.tag = o.tag();
            ce.layer = o.layer();
            ce.otherRigidbody = other.attachedRigidbody();
            ce.point = ev.point;
            ce.normal = ev.normal;
            ce.relativeVelocity = ev.relativeVelocity;
            ce.contactCount = ev.contacts;
            sendTo(receiver, [&](Component& c) { c.onCollisionEnter(ce); });
            return;
        }
        if (ev.type == EventType::Enter) {
            auto it = pairs.find(ev.key);
            if (it == pairs.end()) return;
            // Marked first: if a callback removes either collider, this side gets its exit.
            (ev.selfIsA ? it->second.notifiedA : it->second.notifiedB) = true;
        }
        TriggerEvent te;
        te.self = &self;
        te.other = &other;
        te.object = &o;
        te.tag = o.tag();
        te.layer = o.layer();
        te.otherIsTrigger = other.isTrigger();
        if (ev.type == EventType::Enter) {
            sendTo(receiver, [&](Component& c) { c.onTriggerEnter(te); });
        } else {
            sendTo(receiver, [&](Component& c) { c.onTriggerExit(te); });
        }
    }
};

// --- PhysicsWorld -------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {
    gCalculateCombinedRestitutionCallback = &combinedRestitution;
    gCalculateCombinedFrictionCallback = &combinedFriction;
    gContactAddedCallback = &adjustInternalEdges;
    impl_->world.setGravity(toBt(gravity_));
    // Navigation and tools read the static colliders through the scene.
    scene.system<SceneGeometry>().addSource(&colliderGeometry);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(toBt(gravity));
    // Bullet skips sleeping bodies here; ours all get it (or keep zero).
    for (auto& e : impl_->entries)
        if (e->body && e->kind == BodyKind::Dynamic && e->rigidbody)
            e->body->setGravity(e->rigidbody->useGravity() ? toBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::warning("setLayerCollision: layer out of range 0..31");
        return;
    }
    auto& m = impl_->matrix;
    uint32_t before = m[a];
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
    if (m[a] == before) return;
    // Pairs form in the broadphase: bodies on those layers join again.
    for (auto& e : impl_->entries)
        if (e->body && (e->layer == a || e->layer == b)) impl_->markDirty(*e);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->matrix[a] >> b) & 1u;
}

uint32_t PhysicsWorld::layerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? impl_->matrix[layer] : 0u;
}

void PhysicsWorld::syncTransforms() {
    impl_->sync();
}

void PhysicsWorld::step(float dt) {
    Impl& m = *impl_;
    if (m.stepping) {
        log::error("PhysicsWorld::step called from inside a step; ignored");
        return;
    }
    if (!(dt > 0.0f)) return;
    m.stepping = true;
    m.sync(true);
    for (auto& up : m.entries) {
        PhysicsEntry& e = *up;
        if (!e.body || e.kind != BodyKind::Dynamic) continue;
        btRigidBody& b = *e.body;
        e.wasActive = b.isActive();
        e.preVelocity = b.getLinearVelocity();
        e.preOrigin = b.getWorldTransform().getOrigin();
        if (!e.wasActive) continue;
        Rigidbody& rb = *e.rigidbody;
        if (rb.drag() > 0) b.setLinearVelocity(b.getLinearVelocity() / (1.0f + rb.drag() * dt));
        if (rb.angularDrag() > 0)
            b.setAngularVelocity(b.getAngularVelocity() / (1.0f + rb.angularDrag() * dt));
    }
    // maxSubSteps 0: exactly one Bullet step of dt, no interpolation.
    m.world.stepSimulation(dt, 0, dt);
    ++m.stepCount;
    for (auto& up : m.entries) {
        PhysicsEntry& e = *up;
        if (!e.body || e.kind != BodyKind::Dynamic) continue;
        if (!e.wasActive && !e.body->isActive()) continue;
        if (e.sweep > 0 && e.wasActive) m.guardTunneling(e);
        const btTransform& t = e.body->getWorldTransform();
        Quat r = glm::normalize(toQuat(t.getRotation()));
        Vec3 p = toVec(t.getOrigin()) - r * (e.scale * e.offset);
        e.object->setPositionAndRotation(p, r);
        e.version = e.object->transformVersion();
        e.lastMoveStep = m.stepCount;
    }
    m.collectEvents();
    m.stepping = false;
    // Callbacks may add, remove or change colliders; the list is ours.
    auto events = std::move(m.events);
    m.events.clear();
    for (const auto& ev : events) m.deliver(ev);
    if (m.events.capacity() < events.capacity()) {
        events.clear();
        m.events = std::move(events);
    }
}

// --- registration ---------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    if (c.entry_) return;
    if (&c.scene() != &scene_) {
        log::error("collider added to the physics world of another scene");
        return;
    }
    Impl& m = *impl_;
    auto owned = std::make_unique<PhysicsEntry>();
    PhysicsEntry& e = *owned;
    e.id = m.nextId++;
    e.slot = uint32_t(m.entries.size());
    e.collider = &c;
    e.object = &c.object();
    e.lastMoveStep = m.stepCount;
    e.scale = c.object().lossyScale();
    m.entries.push_back(std::move(owned));
    c.entry_ = &e;
    c.world_ = this;
    m.rebuild(e);
    if (m.registeredBody(c.object())) m.assignBody(c.object());
}

void PhysicsWorld::remove(Collider& c, bool sendExits) {
    PhysicsEntry* e = c.entry_;
    if (!e || c.world_ != this) return;
    Impl& m = *impl_;
    std::vector<Impl::Event> exits;
    for (auto it = m.pairs.begin(); it != m.pairs.end();) {
        const Impl::Pair& p = it->second;
        if (p.idA != e->id && p.idB != e->id) {
            ++it;
            continue;
        }
        if (p.trigger && sendExits) Impl::appendExits(p, it->first, exits);
        it = m.pairs.erase(it);
    }
    Rigidbody* rb = e->rigidbody;
    m.saveVelocity(*e);
    if (rb && rb->entry_ == e) rb->entry_ = nullptr;
    if (e->body) m.world.removeRigidBody(e->body.get());
    if (e->dirty) std::erase(m.dirty, e);
    if (e->terrain) std::erase(m.terrains, e);
    c.entry_ = nullptr;
    c.world_ = nullptr;
    uint32_t slot = e->slot;
    std::unique_ptr<PhysicsEntry> gone = std::move(m.entries[slot]);
    if (slot + 1 != m.entries.size()) {
        m.entries[slot] = std::move(m.entries.back());
        m.entries[slot]->slot = slot;
    }
    m.entries.pop_back();
    gone.reset();
    // Another collider of the object may carry the body now.
    if (rb && rb->world_ == this) m.assignBody(c.object());
    for (const auto& ev : exits) m.deliver(ev);
}

void PhysicsWorld::colliderChanged(Collider& c, bool geometry) {
    if (!c.entry_ || c.world_ != this) return;
    if (geometry) c.entry_->geometryDirty = true;
    impl_->markDirty(*c.entry_);
}

void PhysicsWorld::add(Rigidbody& rb) {
    if (rb.world_) return;
    rb.world_ = this;
    impl_->rigidbodies.push_back(&rb);
    impl_->assignBody(rb.object());
}

void PhysicsWorld::remove(Rigidbody& rb) {
    if (rb.world_ != this) return;
    Impl& m = *impl_;
    if (rb.entry_) m.saveVelocity(*rb.entry_);
    rb.world_ = nullptr;
    std::erase(m.rigidbodies, &rb);
    m.assignBody(rb.object());
    rb.entry_ = nullptr;
}

void PhysicsWorld::bodyChanged(Rigidbody& rb, bool rebuild) {
    if (rb.world_ != this || !rb.entry_) return;
    PhysicsEntry& e = *rb.entry_;
    if (rebuild) {
        impl_->markDirty(e);
    } else if (e.body) {
        e.body->setRestitution(rb.restitution());
        e.body->setFriction(rb.friction());
        e.body->setRollingFriction(rb.rollingFriction());
    }
}

// --- queries ---------------------------------------------------------------------

namespace {

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to,
               uint32_t mask, bool ignoreTriggers)
        : ClosestRayResultCallback(from, to),
          impl(impl),
          mask(mask),
          ignoreTriggers(ignoreTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl.acceptsForBulletRay(
            entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask,
            ignoreTriggers);
    }
    const PhysicsWorld::Impl& impl;
    uint32_t mask;
    bool ignoreTriggers;
};

struct AllRay final : btCollisionWorld::RayResultCallback {
    AllRay(const PhysicsWorld::Impl& impl, Vec3 from, Vec3 dir, float length, uint32_t mask,
           bool ignoreTriggers, std::vector<RaycastHit>& out)
        : impl(impl),
          from(from),
          dir(dir),
          length(length),
          mask(mask),
          ignoreTriggers(ignoreTriggers),
          out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl.acceptsForBulletRay(
            entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask,
            ignoreTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const PhysicsEntry* e = entryOf(r.m_collisionObject);
        if (!e) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        float distance = float(r.m_hitFraction) * length;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        Vec3 normal = toVec(fixScaledMeshNormal(r.m_collisionObject, n));
        RaycastHit hit{from + dir * distance, normalized(normal), distance, e->collider, e->object};
        for (size_t i = first; i < out.size(); ++i)
            if (out[i].collider == e->collider) {
                if (distance < out[i].distance) out[i] = hit;
                return m_closestHitFraction;
            }
        out.push_back(hit);
        return m_closestHitFraction;  // 1: keep going
    }
    const PhysicsWorld::Impl& impl;
    Vec3 from, dir;
    float length;
    uint32_t mask;
    bool ignoreTriggers;
    std::vector<RaycastHit>& out;
    size_t first = out.size();
};

struct SphereOverlap final : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const PhysicsWorld::Impl& impl, const btCollisionObject* query, uint32_t mask,
                  bool ignoreTriggers, uint64_t stamp, std::vector<Collider*>& out)
        : impl(impl),
          query(query),
          mask(mask),
          ignoreTriggers(ignoreTriggers),
          stamp(stamp),
          out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl.accepts(entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)),
                            mask, ignoreTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
        PhysicsEntry* e = entryOf(other);
        if (e && e->queryStamp != stamp) {
            e->queryStamp = stamp;
            out.push_back(e->collider);
        }
        return 0;
    }
    const PhysicsWorld::Impl& impl;
    const btCollisionObject* query;
    uint32_t mask;
    bool ignoreTriggers;
    uint64_t stamp;
    std::vector<Collider*>& out;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask, bool ignoreTriggers) {
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return std::nullopt;
    Impl& m = *impl_;
    if (!m.stepping) m.sync();
    Vec3 dir = direction / len;
    float length = std::min(maxDistance, kMaxRayDistance);
    btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    // Height fields first: a hit there shortens the ray Bullet tests.
    const PhysicsEntry* best = nullptr;
    btScalar bestFraction = 1;
    btVector3 bestNormal(0, 1, 0);
    for (const PhysicsEntry* t : m.terrains) {
        if (!m.accepts(t, layerMask, ignoreTriggers)) continue;
        btVector3 n;
        btScalar f = rayTerrain(*t, from, to, n);
        if (f >= 0 && f <= bestFraction) {
            best = t;
            bestFraction = f;
            bestNormal = n;
        }
    }
    btVector3 end = best ? from.lerp(to, bestFraction) : to;
    ClosestRay cb(m, from, end, layerMask, ignoreTriggers);
    m.world.rayTest(from, end, cb);
    if (const PhysicsEntry* e = cb.hasHit() ? entryOf(cb.m_collisionObject) : nullptr) {
        best = e;
        bestFraction = cb.m_closestHitFraction * (bestFraction);
        bestNormal = fixScaledMeshNormal(cb.m_collisionObject, cb.m_hitNormalWorld);
    }
    if (!best) return std::nullopt;
    float distance = float(bestFraction) * length;
    return RaycastHit{origin + dir * distance, normalized(toVec(bestNormal)), distance,
                      best->collider, best->object};
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, bool ignoreTriggers) {
    std::vector<RaycastHit> out;
    raycastAll(origin, direction, maxDistance, layerMask, ignoreTriggers, out);
    return out;
}

size_t PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                bool ignoreTriggers, std::vector<RaycastHit>& out) {
    out.clear();
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return 0;
    Impl& m = *impl_;
    if (!m.stepping) m.sync();
    Vec3 dir = direction / len;
    float length = std::min(maxDistance, kMaxRayDistance);
    AllRay cb(m, origin, dir, length, layerMask, ignoreTriggers, out);
    btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    m.world.rayTest(from, to, cb);
    for (const PhysicsEntry* t : m.terrains) {
        if (!m.accepts(t, layerMask, ignoreTriggers)) continue;
        btVector3 n;
        btScalar f = rayTerrain(*t, from, to, n);
        if (f >= 0)
            out.push_back({origin + dir * (float(f) * length), toVec(n), float(f) * length,
                           t->collider, t->object});
    }
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out.size();
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   bool ignoreTriggers) {
    std::vector<Collider*> out;
    overlapSphere(center, radius, layerMask, ignoreTriggers, out);
    return out;
}

size_t PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                   bool ignoreTriggers, std::vector<Collider*>& out) {
    out.clear();
    if (!(radius > 0.0f) || !std::isfinite(radius)) return 0;
    Impl& m = *impl_;
    if (!m.stepping) m.sync();
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereOverlap cb(m, &query, layerMask, ignoreTriggers, ++m.queryStamp, out);
    m.world.contactTest(&query, cb);
    return out.size();
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    const Impl& m = *impl_;
    s.colliders = int(m.entries.size());
    for (auto& e : m.entries) {
        if (!e->body) continue;
        switch (e->kind) {
            case BodyKind::Static:
                ++s.staticBodies;
                break;
            case BodyKind::Kinematic:
                ++s.kinematicBodies;
                break;
            case BodyKind::Dynamic:
                ++s.dynamicBodies;
                if (e->body->getActivationState() == ISLAND_SLEEPING) ++s.sleepingBodies;
                break;
        }
    }
    s.manifolds = m.dispatcher.getNumManifolds();
    s.touchingPairs = int(m.pairs.size());
    s.steps = m.stepCount;
    return s;
}

}  // namespace frost
