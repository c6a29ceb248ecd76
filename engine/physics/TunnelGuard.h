// Private to engine/physics: continuous collision for swept bodies.
// A body that moved more than its half size in the step may have crossed a
// surface between two steps (a projectile through the ground or a thin
// wall). The path of its centre is cast as a ray against the static and
// kinematic solids it meets; on a hit the body goes back to just before
// the surface, keeping its velocity, and the next step makes the contact.
// (Cheaper than Bullet's swept convex casts, which are off.)
#pragma once

#include "engine/physics/CollisionRules.h"
#include "engine/physics/PhysicsInternal.h"

#include <vector>

namespace frost::detail {

// After a step: puts e back in front of the first static or kinematic solid
// (terrains included) its centre's path crossed, if any.
void guardTunneling(PhysicsEntry& e, btCollisionWorld& world,
                    const std::vector<PhysicsEntry*>& terrains, const CollisionRules& rules);

}  // namespace frost::detail
