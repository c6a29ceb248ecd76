// The scene's static solid colliders as SceneGeometry: enabled, non-trigger
// colliders on active objects that no Rigidbody moves. Each PhysicsWorld adds
// this source to its scene.
#pragma once

#include "engine/core/SceneGeometry.h"

namespace frost {

void colliderGeometry(const Scene& scene, const SceneGeometry::Filter& wants,
                      const SceneGeometry::Visitor& visit);

}  // namespace frost
