/*
 * Builds mesh input by giving SceneGeometry two callbacks: one selects objects by layer and leaves
 * out those under an agent, the other adds each piece's triangles. Without a SceneGeometry system
 * the input stays empty.
 */
#include "engine/navigation/NavMeshSceneGeometry.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneGeometry.h"
#include "engine/navigation/NavMeshAgent.h"

namespace frost {

namespace {

// A layer outside 0 to 31 gives 0, which matches no mask, and avoids an undefined shift.
constexpr uint32_t maskOf(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

}  // namespace

NavMeshInput gatherNavMeshInput(const Scene& scene, const NavMeshBuildSettings& settings) {
    NavMeshInput input;
    const SceneGeometry* geometry = scene.findSystem<SceneGeometry>();
    if (!geometry) return input;
    const uint32_t used = settings.walkableLayers | settings.obstacleLayers;
    geometry->gather(
        [&](const Object& o, int layer) {
            return (used & maskOf(layer)) && !o.getComponentInParent<NavMeshAgent>();
        },
        [&](const GeometryPiece& p) {
            // A layer set in both masks counts as walkable.
            const bool walkable = (settings.walkableLayers & maskOf(p.layer)) != 0;
            input.addTriangles(
                p.vertices, p.indices,
                walkable ? NavMeshInput::Surface::Walkable : NavMeshInput::Surface::Obstacle,
                Mat4(1.0f), p.solid);
        });
    return input;
}

}  // namespace frost
