// Private to engine/physics: the Bullet shape of a collider at its object's
// scale (boxes, spheres, capsules, convex hulls, BVH meshes, height fields).
#pragma once

#include "engine/physics/PhysicsInternal.h"

#include <string>

namespace frost::detail {

// Builds e.shape (and e.baseShape, the edge info and the height data) for
// e.scale; false when the collider has no usable shape yet.
bool buildShape(PhysicsEntry& e);

// Writes each distinct problem of an entry to the log once.
void warnOnce(PhysicsEntry& e, const std::string& what);

}  // namespace frost::detail
