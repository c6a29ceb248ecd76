// Private to engine/physics: a ray against a height field, walked cell by cell
// from the ray's start so the first hit ends the walk (Bullet's own walk visits
// every cell of the ray). Same triangles as Bullet's field: cells split along
// (x, z + 1)-(x + 1, z).
#pragma once

#include "engine/physics/PhysicsInternal.h"

namespace frost::detail {

// The fraction along from-to of the first hit on the terrain entry `e`, or a
// negative value; `normal` faces `from`.
btScalar rayHeightField(const PhysicsEntry& e, const btVector3& from, const btVector3& to,
                        btVector3& normal);

}  // namespace frost::detail
