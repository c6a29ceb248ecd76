// Private to engine/physics: which pairs of entries interact, and which
// entries a query sees. The layer matrix starts with every pair colliding.
#pragma once

#include "engine/physics/PhysicsInternal.h"

#include <array>
#include <cstdint>

namespace frost::detail {

class CollisionRules {
  public:
    CollisionRules() { matrix.fill(0xffffffffu); }

    // Layers collide in the matrix; not one owner; not one collision group
    // (solid pairs); not static with static;
    // a solid pair needs a dynamic body or two kinematic ones.
    bool interacts(const PhysicsEntry& a, const PhysicsEntry& b) const;
    // On a layer of `mask`, and not a trigger when those are ignored.
    bool accepts(const PhysicsEntry* e, uint32_t mask, bool ignoreTriggers) const;
    // What Bullet's ray test sees: height fields are walked by rayHeightField().
    bool acceptsForBulletRay(const PhysicsEntry* e, uint32_t mask, bool ignoreTriggers) const;
    // A solid that stops `self` moving through it (the tunnelling guard).
    bool blocks(const PhysicsEntry& self, const PhysicsEntry& o) const;

    std::array<uint32_t, 32> matrix{};  // bit b of matrix[a]: layers a and b collide
};

}  // namespace frost::detail
