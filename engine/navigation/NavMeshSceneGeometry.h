// Navigation mesh input from a scene's SceneGeometry (its static colliders,
// when the scene has physics). Walkable layers give ground, obstacle layers
// are carved out; objects under a NavMeshAgent are left out, since the mesh
// is built once.
#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshInput.h"

namespace frost {

class Scene;

NavMeshInput gatherNavMeshInput(const Scene& scene, const NavMeshBuildSettings& settings);

}  // namespace frost
