/*
 * Mirrors colliders and rigidbodies into Bullet bodies, one PhysicsEntry per collider.
 * assignBody() decides which collider of an object carries its Rigidbody, markDirty() queues
 * entries whose settings changed, and rebuild() makes the Bullet body anew from the current state.
 * sync() first works through that queue, then compares transform versions and layers to move or
 * rebuild entries whose object changed. While a dynamic body exists its velocity lives in Bullet,
 * so it must be saved before the body is dropped.
 */
#include "engine/physics/BodySync.h"

#include "engine/core/Object.h"
#include "engine/physics/ColliderShape.h"

#include <algorithm>

namespace frost::detail {

namespace {

// A kinematic body that jumps further than this between steps was teleported:
// it gets no velocity from the jump.
constexpr float kTeleportDistance = 2.0f;
constexpr float kDefaultFriction = 0.5f;

}  // namespace

BodySync::~BodySync() {
    for (auto& e : entries) {
        // Bullet holds plain pointers to its bodies, so each is removed before the entry that owns
        // it goes away. Clearing the back pointers keeps surviving components from reaching into a
        // destroyed world.
        if (e->body) world.removeRigidBody(e->body.get());
        e->collider->world_ = nullptr;
        e->collider->entry_ = nullptr;
    }
    for (Rigidbody* rb : rigidbodies) {
        rb->world_ = nullptr;
        rb->entry_ = nullptr;
    }
}

Rigidbody* BodySync::registeredBody(const Object& o) const {
    // Bodies registered with another world, or with none, are passed over.
    for (auto& c : o.components())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->world_ == &owner) return rb;
    return nullptr;
}

const Object* BodySync::ownerOf(const PhysicsEntry& e) const {
    // The nearest object up the hierarchy with a body, else the object itself.
    for (const Object* o = e.object; o; o = o->parent())
        if (o->getComponent<Rigidbody>()) return o;
    return e.object;
}

void BodySync::saveVelocity(PhysicsEntry& e) {
    // Only dynamic bodies have a velocity computed by Bullet; for the other kinds the component's
    // stored values are left as they are.
    if (e.body && e.kind == BodyKind::Dynamic && e.rigidbody) {
        e.rigidbody->velocity_ = toVec(e.body->getLinearVelocity());
        e.rigidbody->angularVelocity_ = toVec(e.body->getAngularVelocity());
    }
}

btTransform BodySync::poseOf(const PhysicsEntry& e) const {
    Vec3 p = e.object->position();
    Quat r = e.object->rotation();
    // The offset is in unscaled local units. An object at (10, 0, 0) with no rotation, scale 2 and
    // offset (0, 1, 0) puts the body at (10, 2, 0).
    Vec3 origin = p + r * (e.scale * e.offset);
    return btTransform(toBt(r), toBt(origin));
}

btCollisionShape* BodySync::bodyShape(PhysicsEntry& e) const {
    return e.shape ? e.shape.get() : e.baseShape.get();
}

void BodySync::rebuild(PhysicsEntry& e) {
    // Has to come before the body is destroyed; the saved velocities are given to the new body at
    // the end.
    saveVelocity(e);
    if (e.body) {
        world.removeRigidBody(e.body.get());
        e.body.reset();
    }
    // Leaving the list here keeps a terrain from being listed twice, or staying listed when the
    // shape build below fails.
    if (e.terrain) {
        std::erase(terrains, &e);
        e.terrain = false;
    }
    Object& o = *e.object;
    e.layer = o.layer();
    // Recording the version and layer now stops the next sync() from treating this state as a
    // fresh change.
    e.version = o.transformVersion();
    e.owner = ownerOf(e);
    e.trigger = e.collider->isTrigger();
    e.group = e.collider->collisionGroup();
    Vec3 scale = o.lossyScale();
    // Shapes can be costly to build, so the old one is reused unless the geometry changed, none
    // exists or the scale differs.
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
        // From here on e.kind decides, not isKinematic_: a concave shape can turn a body kinematic
        // although its Rigidbody asks to be dynamic.
        e.kind = rb->isKinematic_ ? BodyKind::Kinematic : BodyKind::Dynamic;
        if (e.kind == BodyKind::Dynamic && concave) {
            warnOnce(e, "a dynamic body needs a convex shape; it stays kinematic");
            e.kind = BodyKind::Kinematic;
        }
    } else {
        // Without a Rigidbody, a collider is static until sync() or assignBody() has marked it as
        // moved.
        e.kind = e.moved ? BodyKind::Kinematic : BodyKind::Static;
    }

    btCollisionShape* shape = bodyShape(e);
    // Bullet treats zero mass as immovable, which is what static and kinematic bodies need.
    btScalar mass = 0;
    btVector3 inertia(0, 0, 0);
    if (e.kind == BodyKind::Dynamic) {
        mass = rb->mass_;
        shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    // With no motion state given, Bullet takes the starting pose from this field.
    info.m_startWorldTransform = poseOf(e);
    info.m_friction = rb ? rb->friction_ : kDefaultFriction;
    info.m_restitution = rb ? rb->restitution_ : 0.0f;
    info.m_rollingFriction = rb ? rb->rollingFriction_ : 0.0f;
    info.m_linearDamping = 0;  // drag is applied by the world, engine-style
    info.m_angularDamping = 0;
    e.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *e.body;
    // Leads from a Bullet object back to its entry, so the entry must stay at the same address
    // while the body exists.
    b.setUserPointer(&e);
    int flags = b.getCollisionFlags();
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (e.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (e.edgeInfo) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    b.setCollisionFlags(flags);
    // A kinematic body that fell asleep would stop affecting what it touches when it is next
    // moved.
    if (e.kind == BodyKind::Kinematic) b.setActivationState(DISABLE_DEACTIVATION);
    if (e.kind == BodyKind::Dynamic) {
        // No gyroscopic term (as game engines do): it costs every step and
        // only matters for fast spinning long bodies.
        b.setFlags(b.getFlags() & ~(BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY |
                                    BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                    BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT));
        // Must be set before addRigidBody(), which otherwise gives a dynamic body the world's
        // gravity.
        if (!rb->useGravity_) b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (rb->freezeRotation_) b.setAngularFactor(0);
        e.sweep = 0;
        if (rb->continuous_) {
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = (hi - lo) * btScalar(0.5);
            // Half the thinnest side of the shape's bounds: 2 by 0.5 by 1 gives 0.25. It stays 0
            // for dynamic bodies without continuous set.
            e.sweep = float(std::min({ext.x(), ext.y(), ext.z()}));
        }
    }
    // With all bits set in group and mask, Bullet's own masks reject no pair; by default they
    // would keep static bodies apart from each other.
    world.addRigidBody(&b, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    if (e.collider->kind() == Collider::Kind::Terrain) {
        e.terrain = true;
        terrains.push_back(&e);
    }
    if (e.kind == BodyKind::Dynamic) {
        if (!rb->useGravity_) b.setGravity(btVector3(0, 0, 0));
        b.setLinearVelocity(toBt(rb->velocity_));
        b.setAngularVelocity(rb->freezeRotation_ ? btVector3(0, 0, 0) : toBt(rb->angularVelocity_));
        // The stored force is handed over once and then cleared, so another rebuild does not apply
        // it again.
        if (rb->force_ != Vec3(0.0f)) b.applyCentralForce(toBt(rb->force_));
        rb->force_ = Vec3(0.0f);
        b.activate(true);
    }
}

// Gives the Rigidbody to exactly one collider entry: the first solid one, or the first trigger if
// there is none. With a trigger, a box and a sphere in that order, the box carries it and the
// others act as colliders without a body.
void BodySync::assignBody(Object& o) {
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
        // Entries whose role is unchanged skip the costly rebuild.
        if (e->rigidbody == want) continue;
        // Must run before the pointer is replaced, since the velocity is written through the old
        // Rigidbody.
        saveVelocity(*e);
        if (e->rigidbody && e->rigidbody->entry_ == e) e->rigidbody->entry_ = nullptr;
        if (e->kind == BodyKind::Dynamic) e->moved = true;  // it has been moving
        e->rigidbody = want;
        rebuild(*e);
    }
    // Becomes null when the object has no registered collider.
    if (rb) rb->entry_ = carrier;
}

void BodySync::markDirty(PhysicsEntry& e) {
    // The flag keeps an entry in the queue once, however many settings change before the next
    // sync().
    if (e.dirty) return;
    e.dirty = true;
    dirty.push_back(&e);
}

void BodySync::sync(bool inStep) {
    if (!dirty.empty()) {
        // The queue is taken out before the loop, and each flag is cleared before its rebuild, so
        // an entry marked again meanwhile waits for the next sync() and does not disturb this
        // iteration.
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
                // With lastMoveStep 7, another move while stepCount is still 7 leaves the body
                // static; a move at step 8 lands here and rebuilds it as kinematic.
                e.moved = true;
                rebuild(e);
                continue;
            }
        }
        e.lastMoveStep = stepCount;
        // The scale is built into the shape, so a new pose alone is not enough.
        if (!nearlyEqual(o.lossyScale(), e.scale)) {
            rebuild(e);
            continue;
        }
        btTransform t = poseOf(e);
        btRigidBody& b = *e.body;
        b.setWorldTransform(t);
        if (e.kind == BodyKind::Dynamic) {
            // Both transforms move together so nothing is interpolated from the old place. The
            // velocity is kept, and waking the body lets it fall if its support is gone.
            b.setInterpolationWorldTransform(t);
            b.activate(true);
        } else if (e.kind == BodyKind::Static ||
                   (t.getOrigin() - b.getInterpolationWorldTransform().getOrigin()).length2() >
                       kTeleportDistance * kTeleportDistance) {
            // Bullet derives a kinematic body's velocity from the gap between these two
            // transforms. A move of 0.5 keeps the gap and pushes what it touches; a move of 3 has
            // squared length 9, above 4, so the gap is closed and no velocity results.
            b.setInterpolationWorldTransform(t);
        }
        // Bullet refreshes the bounds of active bodies when it steps; the rest
        // (and everything before a query) is done here.
        if (!inStep || !b.isActive()) world.updateSingleAabb(&b);
    }
}

}  // namespace frost::detail
