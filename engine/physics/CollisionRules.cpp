#include "engine/physics/CollisionRules.h"

namespace frost::detail {

bool CollisionRules::interacts(const PhysicsEntry& a, const PhysicsEntry& b) const {
    if (a.owner == b.owner) return false;
    if (!((matrix[a.layer & 31] >> (b.layer & 31)) & 1u)) return false;
    if (a.kind == BodyKind::Static && b.kind == BodyKind::Static) return false;
    if (a.group > 0 && a.group == b.group && !a.trigger && !b.trigger) return false;
    // Solid pairs need a dynamic body, or two kinematic ones (two walking
    // agents bumping into each other); kinematic against static solid is nothing.
    if (!a.trigger && !b.trigger && a.kind != BodyKind::Dynamic && b.kind != BodyKind::Dynamic &&
        (a.kind == BodyKind::Static || b.kind == BodyKind::Static))
        return false;
    return true;
}

bool CollisionRules::accepts(const PhysicsEntry* e, uint32_t mask, bool ignoreTriggers) const {
    return e && ((mask >> (e->layer & 31)) & 1u) && !(ignoreTriggers && e->trigger);
}

bool CollisionRules::acceptsForBulletRay(const PhysicsEntry* e, uint32_t mask,
                                         bool ignoreTriggers) const {
    return accepts(e, mask, ignoreTriggers) && !e->terrain;
}

bool CollisionRules::blocks(const PhysicsEntry& self, const PhysicsEntry& o) const {
    return &o != &self && !o.trigger && o.kind != BodyKind::Dynamic && interacts(self, o);
}

}  // namespace frost::detail
