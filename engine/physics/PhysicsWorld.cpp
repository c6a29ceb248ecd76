/*
 * Runs the simulation and keeps registered colliders, their Bullet bodies and the scene's objects
 * in agreement. A step syncs the bodies, records their state, applies drag, advances Bullet once,
 * writes poses back to the objects and delivers events last. Registration ties a Collider or
 * Rigidbody to its PhysicsEntry through entry_ and world_; changes that need a new body queue the
 * entry as dirty, and queries sync before they look. The stepping flag refuses a nested step and
 * holds back that sync while a step is in progress.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneGeometry.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/ContactSmoothing.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/TriggerDiff.h"
#include "engine/physics/TunnelGuard.h"

#include <algorithm>
#include <cmath>

namespace frost {

using detail::BodyKind;
using detail::entryOf;
using detail::PhysicsEntry;
using detail::toBt;
using detail::toQuat;
using detail::toVec;

namespace {

// Upper limit for ray lengths: a caller may pass infinity, and the end point origin + dir * length
// must stay finite.
constexpr float kMaxRayDistance = 1e5f;

}  // namespace

// The Bullet world and the parts that keep it: bodies in sync, the rules of
// which pairs meet, the trigger diff, and the queries.
struct PhysicsWorld::Impl {
    struct Filter final : btOverlapFilterCallback {
        const detail::CollisionRules* rules = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const PhysicsEntry* a =
                entryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
            const PhysicsEntry* b =
                entryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
            // Objects without an entry are outside the layer rules, so their pairs are let
            // through.
            if (!a || !b) return true;
            return rules->interacts(*a, *b);
        }
    };

    explicit Impl(PhysicsWorld& w) : bodies(w, world), queries(world, bodies.terrains, rules) {
        filter.rules = &rules;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);  // statics are updated when they move
        // Swept bodies are guarded by a ray after each step (see TunnelGuard.h).
        world.getDispatchInfo().m_useContinuous = false;
    }

    // Member order matters. The world keeps pointers to the filter, dispatcher, broadphase, solver
    // and configuration, and members are destroyed in reverse order, so these must stay declared
    // above it.
    Filter filter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    detail::CollisionRules rules;
    detail::BodySync bodies;  // destroyed before the world: takes its bodies out
    detail::TriggerDiff triggers;
    detail::PhysicsQueries queries;
    uint32_t nextId = 1;
    bool stepping = false;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {
    detail::installContactSmoothing();
    impl_->world.setGravity(toBt(gravity_));
    // Navigation and tools read the static colliders through the scene.
    scene.system<SceneGeometry>().addSource(&colliderGeometry);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(toBt(gravity));
    // Bullet skips sleeping bodies here; ours all get it (or keep zero).
    for (auto& e : impl_->bodies.entries)
        if (e->body && e->kind == BodyKind::Dynamic && e->rigidbody)
            e->body->setGravity(e->rigidbody->useGravity() ? toBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::warning("setLayerCollision: layer out of range 0..31");
        return;
    }
    auto& m = impl_->rules.matrix;
    uint32_t before = m[a];
    if (collide) {
        // The matrix is kept symmetric because interacts() reads just one of the two bits: for
        // layers 0 and 8, bit 8 of m[0] and bit 0 of m[8] change together. That is also why
        // comparing m[a] alone detects a change.
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
    if (m[a] == before) return;
    // Pairs form in the broadphase: bodies on those layers join again.
    for (auto& e : impl_->bodies.entries)
        if (e->body && (e->layer == a || e->layer == b)) impl_->bodies.markDirty(*e);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->rules.matrix[a] >> b) & 1u;
}

uint32_t PhysicsWorld::layerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? impl_->rules.matrix[layer] : 0u;
}

void PhysicsWorld::syncTransforms() {
    impl_->bodies.sync();
}

void PhysicsWorld::step(float dt) {
    Impl& m = *impl_;
    if (m.stepping) {
        log::error("PhysicsWorld::step called from inside a step; ignored");
        return;
    }
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(dt > 0.0f)) return;
    m.stepping = true;
    m.bodies.sync(true);
    for (auto& up : m.bodies.entries) {
        PhysicsEntry& e = *up;
        if (!e.body || e.kind != BodyKind::Dynamic) continue;
        btRigidBody& b = *e.body;
        e.wasActive = b.isActive();
        // Recorded after the sync and before drag, so this is the velocity the body brings into
        // the step.
        e.preVelocity = b.getLinearVelocity();
        e.preOrigin = b.getWorldTransform().getOrigin();
        if (!e.wasActive) continue;
        Rigidbody& rb = *e.rigidbody;
        // Dividing slows a body without ever turning it round: drag 4 with dt 0.5 leaves a third
        // of the velocity, where a factor of 1 - 4 * 0.5 would reverse it.
        if (rb.drag() > 0) b.setLinearVelocity(b.getLinearVelocity() / (1.0f + rb.drag() * dt));
        if (rb.angularDrag() > 0)
            b.setAngularVelocity(b.getAngularVelocity() / (1.0f + rb.angularDrag() * dt));
    }
    // maxSubSteps 0: exactly one Bullet step of dt, no interpolation.
    m.world.stepSimulation(dt, 0, dt);
    ++m.bodies.stepCount;
    for (auto& up : m.bodies.entries) {
        PhysicsEntry& e = *up;
        if (!e.body || e.kind != BodyKind::Dynamic) continue;
        // Skips bodies asleep both before and after the step. One that woke during it, or has just
        // fallen asleep, still needs its final pose written.
        if (!e.wasActive && !e.body->isActive()) continue;
        if (e.sweep > 0 && e.wasActive)
            detail::guardTunneling(e, m.world, m.bodies.terrains, m.rules);
        // Read after the tunnelling guard, so a correction it makes to the body reaches the object
        // too.
        const btTransform& t = e.body->getWorldTransform();
        Quat r = glm::normalize(toQuat(t.getRotation()));
        // Undoes the offset between object and shape origin: a body at y 5 with scale 2, offset
        // (0, 1, 0) and no rotation puts the object at y 3.
        Vec3 p = toVec(t.getOrigin()) - r * (e.scale * e.offset);
        e.object->setPositionAndRotation(p, r);
        // Taken after the write above, so the next sync does not mistake the simulation's own move
        // for one made from outside.
        e.version = e.object->transformVersion();
        e.lastMoveStep = m.bodies.stepCount;
    }
    m.triggers.collect(m.dispatcher, m.bodies.stepCount);
    // Cleared before the callbacks run, so a query made inside one syncs the bodies first.
    m.stepping = false;
    // Callbacks may add, remove or change colliders; the list is ours.
    auto events = std::move(m.triggers.events);
    m.triggers.events.clear();
    for (const auto& ev : events) m.triggers.deliver(ev);
    // Gives the buffer back so later steps need not allocate it again, unless the member has
    // gained at least the same capacity during the callbacks.
    if (m.triggers.events.capacity() < events.capacity()) {
        events.clear();
        m.triggers.events = std::move(events);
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
    // Ids are not reused after a removal, while a slot is just the current list index and can
    // change when another entry leaves.
    e.id = m.nextId++;
    e.slot = uint32_t(m.bodies.entries.size());
    e.collider = &c;
    e.object = &c.object();
    e.lastMoveStep = m.bodies.stepCount;
    e.scale = c.object().lossyScale();
    m.bodies.entries.push_back(std::move(owned));
    c.entry_ = &e;
    c.world_ = this;
    m.bodies.rebuild(e);
    // Collider and Rigidbody may be registered in either order; both add() functions end by
    // pairing them.
    if (m.bodies.registeredBody(c.object())) m.bodies.assignBody(c.object());
}

void PhysicsWorld::remove(Collider& c, bool sendExits) {
    PhysicsEntry* e = c.entry_;
    if (!e || c.world_ != this) return;
    Impl& m = *impl_;
    // Exits are gathered while the entry still exists but delivered at the very end, when the
    // lists and pointers are consistent again and a callback may change the world.
    std::vector<detail::TriggerDiff::Event> exits;
    m.triggers.forget(e->id, sendExits, exits);
    detail::BodySync& bodies = m.bodies;
    Rigidbody* rb = e->rigidbody;
    // The velocity lives in the Bullet body, so it is saved before that body is destroyed.
    bodies.saveVelocity(*e);
    if (rb && rb->entry_ == e) rb->entry_ = nullptr;
    // The world, the dirty queue and the terrain list hold raw pointers, so the entry leaves all
    // three before it is freed.
    if (e->body) m.world.removeRigidBody(e->body.get());
    if (e->dirty) std::erase(bodies.dirty, e);
    if (e->terrain) std::erase(bodies.terrains, e);
    c.entry_ = nullptr;
    c.world_ = nullptr;
    uint32_t slot = e->slot;
    std::unique_ptr<PhysicsEntry> gone = std::move(bodies.entries[slot]);
    // Fills the gap with the last entry instead of shifting the list: removing slot 1 of 5 moves
    // the entry from slot 4 to slot 1 and updates its slot. The last entry itself is simply
    // popped.
    if (slot + 1 != bodies.entries.size()) {
        bodies.entries[slot] = std::move(bodies.entries.back());
        bodies.entries[slot]->slot = slot;
    }
    bodies.entries.pop_back();
    gone.reset();
    // Another collider of the object may carry the body now.
    if (rb && rb->world_ == this) bodies.assignBody(c.object());
    for (const auto& ev : exits) m.triggers.deliver(ev);
}

void PhysicsWorld::colliderChanged(Collider& c, bool geometry) {
    if (!c.entry_ || c.world_ != this) return;
    // Only ever set here, never cleared: a later change without new geometry must not cancel a
    // shape rebuild that is still pending.
    if (geometry) c.entry_->geometryDirty = true;
    impl_->bodies.markDirty(*c.entry_);
}

void PhysicsWorld::add(Rigidbody& rb) {
    if (rb.world_) return;
    rb.world_ = this;
    impl_->bodies.rigidbodies.push_back(&rb);
    impl_->bodies.assignBody(rb.object());
}

void PhysicsWorld::remove(Rigidbody& rb) {
    if (rb.world_ != this) return;
    Impl& m = *impl_;
    // Saved first, because the pairing below may replace the body that holds the velocity.
    if (rb.entry_) m.bodies.saveVelocity(*rb.entry_);
    rb.world_ = nullptr;
    std::erase(m.bodies.rigidbodies, &rb);
    m.bodies.assignBody(rb.object());
    rb.entry_ = nullptr;
}

void PhysicsWorld::bodyChanged(Rigidbody& rb, bool rebuild) {
    if (rb.world_ != this || !rb.entry_) return;
    PhysicsEntry& e = *rb.entry_;
    if (rebuild) {
        // Queued rather than done at once, so several changes before the next sync share the
        // queue; surface values below are set on the live body directly.
        impl_->bodies.markDirty(e);
    } else if (e.body) {
        e.body->setRestitution(rb.restitution());
        e.body->setFriction(rb.friction());
        e.body->setRollingFriction(rb.rollingFriction());
    }
}

// --- queries ---------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask, bool ignoreTriggers) {
    float len = glm::length(direction);
    // The negated comparisons also refuse NaN, and a direction too short to normalize counts as no
    // ray.
    if (!(len > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return std::nullopt;
    Impl& m = *impl_;
    if (!m.stepping) m.bodies.sync();
    return m.queries.raycast(origin, direction / len, std::min(maxDistance, kMaxRayDistance),
                             layerMask, ignoreTriggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, bool ignoreTriggers) {
    std::vector<RaycastHit> out;
    raycastAll(origin, direction, maxDistance, layerMask, ignoreTriggers, out);
    return out;
}

size_t PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                bool ignoreTriggers, std::vector<RaycastHit>& out) {
    // Emptied before the checks, so a refused ray does not leave the previous results in the
    // caller's list.
    out.clear();
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return 0;
    Impl& m = *impl_;
    if (!m.stepping) m.bodies.sync();
    return m.queries.raycastAll(origin, direction / len, std::min(maxDistance, kMaxRayDistance),
                                layerMask, ignoreTriggers, out);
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
    if (!m.stepping) m.bodies.sync();
    return m.queries.overlapSphere(center, radius, layerMask, ignoreTriggers, out);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    const Impl& m = *impl_;
    s.colliders = int(m.bodies.entries.size());
    for (auto& e : m.bodies.entries) {
        // Entries without a body count as colliders only, so the three body counts can add up to
        // less than `colliders`. Sleeping bodies are included in the dynamic count.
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
    s.touchingPairs = int(m.triggers.pairs.size());
    s.steps = m.bodies.stepCount;
    return s;
}

}  // namespace frost
