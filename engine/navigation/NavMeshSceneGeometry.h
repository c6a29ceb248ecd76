// Navigation mesh input from a scene's colliders: enabled, non-trigger
// colliders on active objects. Walkable layers give ground, obstacle layers
// are carved out. Anything that moves (under a Rigidbody or a NavMeshAgent)
// is left out, since the mesh is built once.
#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshInput.h"

namespace frost {

class Scene;

NavMeshInput gatherNavMeshInput(const Scene& scene, const NavMeshBuildSettings& settings);

}  // namespace frost
