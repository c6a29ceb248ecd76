#include "engine/physics/TriggerDiff.h"

#include "engine/core/Object.h"
#include "engine/physics/PhysicsEvents.h"

namespace frost::detail {

namespace {

// A trigger pair starts overlapping at penetration (distance <= 0) and keeps
// overlapping up to this separation, so numeric noise at the rim cannot make
// a second enter/exit.
constexpr float kTriggerKeepDistance = 1e-3f;

uint64_t pairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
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

Vec3 velocityOf(const PhysicsEntry& e) {
    if (!e.body || e.kind == BodyKind::Static) return Vec3(0.0f);
    if (e.kind == BodyKind::Dynamic) return toVec(e.preVelocity);
    return toVec(e.body->getLinearVelocity());
}

}  // namespace

void TriggerDiff::collect(btDispatcher& dispatcher, uint64_t stamp) {
    events.clear();
    std::vector<Event> exits;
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

void TriggerDiff::appendExits(const Pair& p, uint64_t key, std::vector<Event>& out) {
    if (p.notifiedA) out.push_back({EventType::Exit, true, p.a, p.b, p.idA, p.idB, key});
    if (p.notifiedB) out.push_back({EventType::Exit, false, p.b, p.a, p.idB, p.idA, key});
}

bool TriggerDiff::registered(const Collider* c, uint32_t id) {
    return c->entry_ && c->entry_->id == id;
}

void TriggerDiff::forget(uint32_t id, bool sendExits, std::vector<Event>& exits) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        const Pair& p = it->second;
        if (p.idA != id && p.idB != id) {
            ++it;
            continue;
        }
        if (p.trigger && sendExits) appendExits(p, it->first, exits);
        it = pairs.erase(it);
    }
}

void TriggerDiff::deliver(const Event& ev) {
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

}  // namespace frost::detail
